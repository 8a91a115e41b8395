#pragma once

#include <QSize>
#include <QUrl>
#include <functional>

// The few device services the screens use besides display, storage and network.
namespace Device {

// Opens an http or https address in the device's browser; anything else is refused
// (returns false). Tests replace the opener to see what would have been opened.
bool openInBrowser(const QUrl& url);
void setBrowserOpener(std::function<void(const QUrl&)> opener);

// The full-screen size in device pixels.
QSize screenSize();

// Gives large blocks (a rendering's pixels, a frame's unpacked background) back to the
// system as soon as they are freed. Called first thing in main.
void keepHeapLean();

} // namespace Device
