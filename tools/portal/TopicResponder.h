#pragma once

#include <QString>

class PortalData;

// Answers one portal topic message (already unframed) from the portal's data.
//
// Replies (fields joined by "^", with a "^" after the last one):
// - course search and player directory: DirectoryListRes^COUNT§LABEL§...§LABEL§^,
//   or DirectoryListRes^0^ when nothing is found;
// - course fetch: CR LF, then TopicGetRes^Topic^Course^RECORD^ (the record is field 3);
// - player fetch: TopicGetRes^Topic^Player^TopicId^LABEL^RECORD^ (the record is field 5);
// - a fetch of an unknown or refused topic: TopicGetRes^NotFound^ (for a course led by
//   CR LF too), which has no field 3 or 5;
// - player or Round store: TopicStoreRes^OK^, or TopicStoreRes^FAILED^ when the message
//   carries nothing to store;
// - anything else: Error^Unsupported request^.
// The app keeps a fetched course as the reply less its first two characters and its first
// apostrophe: the CR LF is what it drops, and as nothing before the record can hold an
// apostrophe, the one it removes is in the course's name, so the stored record names the
// course as its row does.
class TopicResponder {
public:
    explicit TopicResponder(PortalData& data) : m_data(data) {}

    QString reply(const QString& message);

private:
    PortalData& m_data;
};
