// The module's plugin, its only export: the app finds it through Qt's plugin loader.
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

class DevicePlugin : public QObject, public DeviceSeam::Device {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARVIK_DEVICE_IID)
    Q_INTERFACES(DeviceSeam::Device)
public:
    DeviceSeam::HttpBackend* http() override { return new QtHttpBackend; }
    DeviceSeam::PositionBackend* positions(const DeviceSeam::PositionSetup& setup) override {
        return DevicePositions::create(setup);
    }
};

#include "DevicePlugin.moc"
