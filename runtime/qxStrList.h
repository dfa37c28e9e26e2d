#pragma once
// A list of text lines kept in memory: lines are appended and cleared, loaded
// from a text file and saved back, and offered to other elements as an Array
// value that reads and writes the live lines.
//
// File format: every line's bytes followed by CR LF, the last one included.
// Loading ends a line at each CR (a LF right after it belongs to the break; a
// lone LF is an ordinary byte), keeps empty lines between breaks, adds no
// empty line for a break at the very end, and stops at a NUL byte that starts
// a line; a NUL inside a line cuts the rest of that line.
//
// A save replaces the file whole or not at all, and first keeps the file it
// replaces as NAME.bak (platform::ReplaceFileKeepingBackup); when it fails, a
// message box names the file and the reason, and the lines stay as they are.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Share.h"

class TQXStrList {
public:
    // input points (the schemas link Add 0, Clear 1, Load 4, Save 5)
    void Add(TData& data, uint16_t index);
    void Clear(TData& data, uint16_t index);
    void Load(TData& data, uint16_t index);
    void Save(TData& data, uint16_t index);
    // value point (linked with index 2)
    void Items(TData& data, uint16_t index);
    // output point
    TLink OnChange;
    // data points
    TLink FileName;
    TLink Line;
    // properties
    void SetFileName(const AnsiString& name) { fileName_ = name; }
    void SetLines(const AnsiString& text);

    // The lines as they are now.
    const std::vector<AnsiString>& Lines() const { return lines_; }

    // The loading rules and the file format, on their own.
    static std::vector<AnsiString> SplitLines(std::string_view text);
    static std::string JoinLines(const std::vector<AnsiString>& lines);

private:
    // the Array operations behind Items
    void SetItem(TData& index, TData& value);
    bool GetItem(TData& index, TData& item);
    int32_t ItemCount();
    void AddItem(TData& value);

    std::vector<AnsiString> lines_;
    std::unique_ptr<TArrayAccess> access_;
    AnsiString fileName_;
};
