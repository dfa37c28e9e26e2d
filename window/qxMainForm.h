#pragma once
// A top-level form. The first form element constructed becomes the
// application's main window: it creates the hidden application window that
// owns the forms, its Start is what the program entry calls once the root
// schema is built, and closing it ends the program (the message loop gets
// WM_QUIT and event dispatch is switched off for the rest of the run).
//
// Beyond the window element base it adds the caption, the frame style, the
// icon, the opacity, the initial window state, dragging by the client area,
// an optional store for the window position (FormPosition.h), a close veto
// and seven form events.

#include <cstdint>
#include <memory>

#include "window/ApplicationWindow.h"
#include "window/FormPosition.h"
#include "window/Win.h"

class TQXMainForm : public TQXWin {
public:
    explicit TQXMainForm(platform::HWND parent);
    ~TQXMainForm() override;

    // output points
    TLink OnActivate;
    TLink OnDeactivate;
    TLink OnShow;
    TLink OnStart;
    TLink OnMove;
    TLink OnPaint;
    TLink OnClose;
    // data point: a non-zero answer keeps the window open at a user close
    TLink CancelClose;

    // properties, assigned before Setup
    bool DragByClient = false;
    uint8_t Opacity = 0;      // 255 opaque, anything else layered
    uint8_t WindowState = 0;  // applied on first show: 0 normal, 1 minimised, 2 maximised
    AnsiString PositionKey;   // "file.ini\Section", a registry subkey, or empty
    bool ClientSize = false;

    // properties applied at once (the form's window exists from construction)
    void Caption(const AnsiString& text);
    void BorderStyle(uint8_t style);
    void Icon(platform::HICON icon);
    void HideTaskbarButton(uint8_t hide);

    // Called once by the program entry after the root schema is complete.
    void Start();

    bool IsMainForm() const { return application_ != nullptr; }
    bool ShownOnce() const { return shownOnce_; }

    void HandleMouseDown(const TMouseEventData& mouse) override;                 // 3
    bool HandleMessage(platform::MSG& msg, platform::LRESULT& result) override;  // 7
    void Setup() override;                                                       // 10

protected:
    void Paint(platform::HDC dc, const platform::RECT& client) override;

private:
    void StartHandler();
    void ShowHandler();
    bool CloseSequence(bool userClose, platform::LRESULT& result);
    void StorePosition(bool write);

    // The application window, made and owned by the main form only.
    std::unique_ptr<window::TApplicationWindow> application_;
    bool shownOnce_ = false;
    bool inShowHandler_ = false;
    bool setupDone_ = false;
    window::TPositionStore positionStore_ = &window::NoPositionStore;
};
