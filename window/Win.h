#pragma once
// The base of every element that owns a window: the form, the standard
// controls, the image, the track bar and the panel. It keeps the properties
// every window element shares, turns them into a live control in Setup, and
// turns the control's keyboard, mouse, focus and size messages into the
// eleven output points.
//
// The element owns one platform window (its control). Setup installs the
// element's window procedure in front of the control's own (subclassing):
// messages reach the message filter (slot 7) first, then the key, mouse and
// size handlers, then the control's previous procedure. A key typed in a
// control is offered to the outermost window element first, then to each
// inner one, and only then to the control (see KeyDown).
//
// A window element is built in three phases: construction with the parent
// window (0 for a top-level form), assignment of the public properties,
// and Setup, called once as the last step. Subclasses create their control
// in the constructor or at the start of Setup, then run TQXWin::Setup.

#include <cstdint>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"
#include "platform/window/WindowTypes.h"
#include "runtime/Share.h"

// What a mouse handler receives: the button (0 none, 1 left, 2 right,
// 3 middle), the key-state word of the message (MK_* bits, 0x20 while Alt is
// held; for the wheel the signed distance in the high 16 bits) and the
// position in client coordinates.
struct TMouseEventData {
    int32_t Button = 0;
    uint32_t Shift = 0;
    int32_t X = 0;
    int32_t Y = 0;
};

class TQXWin {
public:
    explicit TQXWin(platform::HWND parent);
    virtual ~TQXWin();
    TQXWin(const TQXWin&) = delete;
    TQXWin& operator=(const TQXWin&) = delete;

    // input point
    void SetEnabled(TData& data, uint16_t index);
    // value point
    void Handle(TData& data, uint16_t index);
    // output points
    TLink OnKeyDown;
    TLink OnKeyUp;
    TLink OnChar;
    TLink OnMouseDown;
    TLink OnMouseMove;
    TLink OnMouseUp;
    TLink OnMouseWheel;
    TLink OnSetFocus;
    TLink OnKillFocus;
    TLink OnDblClick;
    TLink OnResize;

    // properties, assigned by the schema before Setup
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t Align = 0;  // 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 client
    int32_t TabOrder = 0;
    platform::COLORREF Color;  // defaults to the parent element's colour
    uint8_t Edge = 2;          // 0 sunken, 1 single line, 2 as created
    AnsiString Hint;
    TFontRec Font;
    bool ParentFont = false;
    bool Transparent = false;
    bool Visible = true;
    bool Enabled = true;
    platform::HCURSOR Cursor = 0;
    bool MouseCapture = false;
    bool Flat = false;
    bool KeysToParent = true;
    // A filter that saw the control's messages before the element's own;
    // Setup keeps it and the base message filter passes messages on to it.
    TIntMethod2 MessageHandler;

    // virtual operations, in slot order
    virtual void HandleKeyDown(int32_t& key);                     // 0
    virtual void HandleKeyUp(int32_t& key);                       // 1
    virtual void HandleChar(uint8_t& ch);                         // 2
    virtual void HandleMouseDown(const TMouseEventData& mouse);   // 3
    virtual void HandleMouseMove(const TMouseEventData& mouse);   // 4
    virtual void HandleMouseUp(const TMouseEventData& mouse);     // 5
    virtual void HandleMouseWheel(const TMouseEventData& mouse);  // 6
    // The message filter: true when it handled the message, with `result`.
    virtual bool HandleMessage(platform::MSG& msg, platform::LRESULT& result);  // 7
    virtual void ControlDestroyed();                                            // 8
    virtual void HandleResize();                                                // 9
    virtual void Setup();                                                       // 10

    // A key handler replaces the key being handled with `key` (0 swallows
    // it); see KeyDown.
    void SetKeyOverride(int32_t key) { keyOverride_ = key; }
    int32_t KeyOverride() const { return keyOverride_; }

    platform::HWND Control() const { return control_; }
    platform::HWND ParentWindow() const { return parent_; }
    bool IsControlDestroyed() const { return controlDestroyed_; }
    int32_t ClassTag() const { return classTag_; }
    // The element behind a window after its Setup, or null.
    static TQXWin* FromHandle(platform::HWND hwnd);
    // Inset of the client area in which docked children are laid out.
    int32_t DockMargin() const { return dockMargin_; }

    // For the parent window's hook (ParentHook.h): a notification code the
    // control sent to its parent, and the parent's answer to the control's
    // WM_CTLCOLOR* question (text and background colour on `dc`, and the
    // background brush).
    void Notify(uint16_t code) { HandleNotify(code); }
    platform::LRESULT ControlColor(platform::HDC dc);

protected:
    // The control's own notifications (WM_COMMAND codes sent to the parent),
    // reflected to the element of the control that sent them.
    virtual void HandleNotify(uint16_t code);
    // Painting of controls that the element draws itself (see OwnPaint).
    virtual void Paint(platform::HDC dc, const platform::RECT& client);

    // Adopts a control created by the subclass.
    void SetControl(platform::HWND control) { control_ = control; }
    // Unhooks the element and destroys the control (unless it is gone).
    void DestroyControl();
    // Font handling shared with the label's hover effects.
    // Makes a font from `font` (face, size, style, character set) the
    // control's, and its colour the text colour.
    void ApplyFont(const TFontRec& font);
    // The same with a font height in pixels of the caller's choosing.
    void ApplyFont(const TFontRec& font, int32_t height);
    void SetTextColor(platform::COLORREF color);
    platform::COLORREF TextColor() const { return textColor_; }

    int32_t classTag_ = 0;
    int32_t dockMargin_ = 0;
    // Set by subclasses: the element paints the control (Paint) and its
    // background (Color) itself.
    bool ownPaint_ = false;
    bool ownBackground_ = false;

private:
    static platform::LRESULT WindowProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                        platform::LPARAM lParam);
    platform::LRESULT Dispatch(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
    bool DispatchInput(platform::UINT msg, platform::WPARAM& wParam, platform::LPARAM lParam);
    bool DispatchMouse(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
    void PaintNow();

    // The key handling chain (outermost window first).
    void KeyDown(int32_t& key);
    void KeyUp(int32_t& key);
    void Char(uint8_t& ch);
    TQXWin* KeyParent() const;

    void Store(const TMouseEventData& mouse);
    void ApplyEdge();
    void ApplyTabOrder();
    void ApplyFontProperty();
    void InstallHandlers();

    bool controlDestroyed_ = false;
    platform::HWND parent_ = 0;
    platform::WNDPROC previousProc_ = nullptr;
    int32_t lastButton_ = 0;
    uint32_t lastShift_ = 0;
    int32_t lastPosition_ = 0;
    bool hintRegistered_ = false;
    // -1 at first, not 0: a character that arrives before any keystroke
    // (text typed through the desktop's input method) is not swallowed.
    int32_t keyOverride_ = -1;
    platform::HWND control_ = 0;
    platform::HFONT ownFont_ = nullptr;
    platform::COLORREF textColor_ = 0;
    platform::HBRUSH brush_ = nullptr;
    bool installed_ = false;
};
