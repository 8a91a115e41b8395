// The module's C entries, the only symbols it exports: the app resolves them by name.
#include "device/DevicePositions.h"
#include "device/ReplyTransfer.h"

#include <QNetworkAccessManager>

namespace {
// Qt's network layer, made with the first request's backend.
class QtHttpBackend : public DeviceSeam::HttpBackend {
public:
    DeviceSeam::HttpTransfer* post(const DeviceSeam::HttpPost& post,
                                   DeviceSeam::HttpEvents events) override {
        return new ReplyTransfer(m_network, post, std::move(events));
    }

private:
    QNetworkAccessManager m_network;
};
} // namespace

extern "C" Q_DECL_EXPORT DeviceSeam::HttpBackend* tarvik_device_http() {
    return new QtHttpBackend;
}

extern "C" Q_DECL_EXPORT DeviceSeam::PositionBackend*
tarvik_device_positions(const DeviceSeam::PositionSetup& setup) {
    return DevicePositions::create(setup);
}
