#pragma once
// A fresh window system on a new headless backend for as long as it lives,
// for whoever runs windows without a desktop (the tool, the test display).
// When it goes, the windows left are destroyed and an unattended headless
// backend is put back.

#include "platform/gdi/GdiTypes.h"
#include "platform/window/HeadlessBackend.h"

namespace platform {

class HeadlessScreen {
public:
    explicit HeadlessScreen(SIZE screen = SIZE{1024, 768});
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    HeadlessBackend& Backend() { return *backend_; }

private:
    HeadlessBackend* backend_;
};

}  // namespace platform
