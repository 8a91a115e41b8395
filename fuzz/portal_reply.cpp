// Portal replies: the fields of a reply, the directory list and the course fetch.
#include "FuzzInput.h"

#include "rules/CourseFetch.h"
#include "rules/PortalMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString reply = fuzzText(data, size);

    // field() finds what splitting the whole reply would give.
    const QStringList all = PortalMessage::fields(reply);
    for (int n = -1; n < 8; ++n) {
        const std::optional<QString> one = PortalMessage::field(reply, n);
        FUZZ_CHECK(one.has_value() == (n >= 0 && n < all.size()));
        if (one) FUZZ_CHECK(*one == all.at(n));
    }

    const PortalMessage::DirectoryList list = PortalMessage::readDirectoryList(reply);
    FUZZ_CHECK(list.readable == (all.size() > 1));
    FUZZ_CHECK(list.found || list.entries.isEmpty());
    FUZZ_CHECK(list.entries.size() <= PortalMessage::MAX_DIRECTORY_ENTRIES);
    FUZZ_CHECK(list.dropped == 0 || list.entries.size() == PortalMessage::MAX_DIRECTORY_ENTRIES);
    if (list.found) {
        // Entries are the pieces between the count and the last separator.
        const QStringList pieces = all.at(1).split(QChar(0x00A7));
        FUZZ_CHECK(list.entries.size() + list.dropped == qMax<qsizetype>(0, pieces.size() - 2));
        for (qsizetype i = 0; i < list.entries.size(); ++i)
            FUZZ_CHECK(list.entries.at(i) == pieces.at(i + 1));
    }

    if (const std::optional<CourseFetch::Course> course = CourseFetch::read(reply)) {
        FUZZ_CHECK(course->data.size() <= reply.size());
        FUZZ_CHECK(course->name.size() <= course->data.size() + 1);
    }
    return 0;
}
