#include "runtime/qxStrList.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"

namespace {

// A line is held only up to its first NUL byte.
AnsiString HeldLine(std::string_view text) { return AnsiString(text.substr(0, text.find('\0'))); }

// The same for a shared text: no copy unless it has to be cut.
AnsiString HeldLine(const AnsiString& text) {
    return text.View().find('\0') == std::string_view::npos ? text : HeldLine(text.View());
}

// Why a save failed, in the words the user reads.
std::string FailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return std::string("нет прав на запись"_cp);
    case EROFS: return std::string("диск доступен только для чтения"_cp);
    case ENOSPC:
    case EDQUOT: return std::string("на диске не хватает места"_cp);
    case EFBIG: return std::string("файл превысил допустимый размер"_cp);
    case EISDIR: return std::string("на месте файла находится папка"_cp);
    case ENOENT:
    case ENOTDIR: return std::string("папка не найдена"_cp);
    case ENAMETOOLONG: return std::string("слишком длинное имя файла"_cp);
    case EIO: return std::string("ошибка ввода-вывода"_cp);
    default: return std::string("системная ошибка "_cp) + std::to_string(error);
    }
}

// A failed save must not pass unnoticed: the user would believe the lines
// safe and lose them at exit. The box names the file and the reason; the
// lines stay in memory and the old file is left as it was.
void ReportSaveFailure(std::string_view name, int error) {
    // (Built by appending: clang 14 crashes on a local string initialised
    // from a converted literal.)
    std::string text;
    text.append("Не удалось сохранить файл"_cp).append("\r\n").append(name).append("\r\n");
    text.append("Причина: "_cp).append(FailureReason(error)).append(".\r\n");
    text.append("Прежний файл не изменён, данные остались в памяти."_cp);
    ShowMessageBox(text, "Vevidadido");
}

}  // namespace

std::vector<AnsiString> TQXStrList::SplitLines(std::string_view text) {
    std::vector<AnsiString> lines;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        const std::size_t end = std::min(text.find('\r', pos), text.size());
        lines.push_back(HeldLine(text.substr(pos, end - pos)));
        if (end == text.size()) break;
        pos = end + 1;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

std::string TQXStrList::JoinLines(const std::vector<AnsiString>& lines) {
    std::string text;
    for (const AnsiString& line : lines) text.append(line.View()).append("\r\n");
    return text;
}

void TQXStrList::SetLines(const AnsiString& text) { lines_ = SplitLines(text); }

void TQXStrList::Add(TData& data, uint16_t) {
    lines_.push_back(HeldLine(ReadString(data, Line)));
    FireNull(OnChange);
}

void TQXStrList::Clear(TData&, uint16_t) {
    lines_.clear();
    FireNull(OnChange);
}

void TQXStrList::Load(TData& data, uint16_t) {
    const AnsiString name = ReadString(data, FileName, fileName_);
    if (!platform::FileExists(name)) return;
    // A file that exists but cannot be read keeps the lines and still counts
    // as a change.
    if (const auto content = platform::ReadWholeFile(name)) lines_ = SplitLines(*content);
    FireNull(OnChange);
}

void TQXStrList::Save(TData& data, uint16_t) {
    const AnsiString name = ReadString(data, FileName, fileName_);
    // The old file stays whole when the save fails, and the user is told. The
    // file a save replaces is kept as NAME.bak, so a save of a cleared list
    // can be undone.
    if (const auto written = platform::ReplaceFileKeepingBackup(name, JoinLines(lines_)); !written)
        ReportSaveFailure(name, written.Error());
}

void TQXStrList::Items(TData& data, uint16_t) {
    if (!access_)
        access_ =
            MakeArrayAccess<&TQXStrList::SetItem, &TQXStrList::GetItem, &TQXStrList::ItemCount, &TQXStrList::AddItem>(
                this);
    MakeArray(access_.get(), data);
}

void TQXStrList::SetItem(TData& index, TData& value) {
    const int32_t i = ToIndex(index);
    if (i < 0 || i >= ItemCount()) return;
    lines_[std::size_t(i)] = HeldLine(ToString(value));
}

bool TQXStrList::GetItem(TData& index, TData& item) {
    const int32_t i = ToIndex(index);
    if (i < 0 || i >= ItemCount()) return false;
    MakeString(lines_[std::size_t(i)], item);
    return true;
}

int32_t TQXStrList::ItemCount() { return int32_t(lines_.size()); }

void TQXStrList::AddItem(TData& value) { lines_.push_back(HeldLine(ToString(value))); }
