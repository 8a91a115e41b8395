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

// Gives the pages of memory freed lately back to the system, from every thread's heap.
// For memory that one thread allocated and another freed: glibc keeps it in the heap of
// the thread that allocated it, where the freeing thread cannot reuse it.
void releaseFreedMemory();

} // namespace Device
