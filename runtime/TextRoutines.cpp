/*
 * Splits, searches and replaces in byte strings. GetToken eats its text from the front, so
 * repeated calls yield the parts in turn. The AnsiString form of ReplaceAll runs the std::string
 * form on a copy.
 */
#include "runtime/TextRoutines.h"

AnsiString GetToken(AnsiString& text, char separator) {
    const std::string_view all = text;
    const std::size_t at = all.find(separator);
    if (at == std::string_view::npos) {
        AnsiString whole = text;
        text = AnsiString();
        return whole;
    }
    AnsiString token(all.substr(0, at));
    text = AnsiString(all.substr(at + 1));
    return token;
}

int32_t PosFrom(std::string_view sub, std::string_view text, int32_t start) {
    if (sub.empty() || start < 1) {
        if (sub.empty()) return 0;
        start = 1;
    }
    // `start` is at least 1 here, so the subtraction cannot go below zero.
    if (std::size_t(start - 1) > text.size()) return 0;
    const std::size_t at = text.find(sub, std::size_t(start - 1));
    return at == std::string_view::npos ? 0 : int32_t(at + 1);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to, TPositionFilter filter) {
    if (from.empty()) return;
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        // The filter may edit the text (it is the caller's); the walk goes on
        // in the text as the filter left it.
        if (!filter.Fn || filter.Fn(filter.Self, int32_t(at + 1))) {
            text.replace(at, from.size(), to);
            at = text.find(from, at + to.size());
        } else {
            // One byte on, so overlapping matches are offered too: in "aaa", "aa" declined at 1 is
            // tried at 2.
            at = text.find(from, at + 1);
        }
    }
}

void ReplaceAll(AnsiString& text, std::string_view from, std::string_view to, TPositionFilter filter) {
    std::string work(text.View());
    ReplaceAll(work, from, to, filter);
    // Assigned only when the contents differ.
    if (work != text.View()) text = AnsiString(work);
}
