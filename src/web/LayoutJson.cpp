// Prints the window's layout table as JSON: the controls with their places, fonts, colours,
// texts and Tab order, the help text, the spin boxes' settings, the two colour schemes and the
// phone's layout, and the numbers the page's script names (events, keys, timers, controls and
// their kinds), which its minifier folds in. A
// host program run by the page's build, which writes the page's static markup from it; the
// native build runs it too, for the test that holds the built page against the table. It uses
// only the table's headers, so the build compiles it with the host's compiler in one step.
#include "GameTexts.h"
#include "GridGeometry.h"
#include "PageEvents.h"
#include "PhoneLayout.h"
#include "WindowLayout.h"
#include "WindowTexts.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out + '"';
}

std::string Text(const char* text) {
    // The English words: the markup is written in English.
    return text == nullptr ? "null" : Quoted(SourceText(text));
}

// The context of a NC_() text, by which its catalogue keys it with the words; null for none.
std::string Context(const char* text) {
    if (text == nullptr || SourceText(text) == text) {
        return "null";
    }
    return Quoted(std::string_view(text, static_cast<std::size_t>(SourceText(text) - text - 1)));
}

std::string Color(TRgb color) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out = "\"#";
    for (const std::uint8_t part : {color.R, color.G, color.B}) {
        out += Digits[part >> 4U];
        out += Digits[part & 15U];
    }
    return out + '"';
}

std::string Color(const std::optional<TRgb>& color) {
    return color ? Color(*color) : "null";
}

std::string Scheme(const WindowLayout::TSchemeColors& s) {
    const std::pair<const char*, TRgb> parts[] = {
        {"Desktop", s.Desktop},
        {"ButtonFace", s.ButtonFace},
        {"WindowText", s.WindowText},
        {"Base", s.Base},
        {"Text", s.Text},
        {"Highlight", s.Highlight},
        {"HighlightedText", s.HighlightedText},
        {"Shadow", s.Shadow},
        {"Light", s.Light},
        {"Button", s.Button},
        {"Mid", s.Mid},
        {"Caption", s.Caption},
        {"Focus", s.Focus},
    };
    std::string out = "{";
    for (const auto& [name, color] : parts) {
        out += (out.size() > 1 ? ", " : "") + Quoted(name) + ": " + Color(color);
    }
    return out + "}";
}

std::string Spin(const WindowLayout::TSpinSettings& s) {
    // Without bounds a screen reader is told the widest values the box can hold.
    const bool bounded = s.MinValue != s.MaxValue;
    const std::int64_t shownMin = bounded ? s.MinValue : std::numeric_limits<std::int32_t>::min();
    const std::int64_t shownMax = bounded ? s.MaxValue : std::numeric_limits<std::int32_t>::max();
    return "{\"Value\": " + std::to_string(s.Value) +
           ", \"ShownMin\": " + std::to_string(shownMin) +
           ", \"ShownMax\": " + std::to_string(shownMax) + "}";
}

const char* KindName(TControlKind kind) {
    switch (kind) {
    case TControlKind::Label:
        return "Label";
    case TControlKind::Grid:
        return "Grid";
    case TControlKind::ListBox:
        return "ListBox";
    case TControlKind::Button:
        return "Button";
    case TControlKind::TextBox:
        return "TextBox";
    case TControlKind::SpinBox:
        return "SpinBox";
    case TControlKind::StatusBar:
        return "StatusBar";
    }
    return "";
}

std::string Place(const TPhonePlace& p) {
    return "[" + std::to_string(p.Row) + ", " + std::to_string(p.Order) + ", " +
           std::to_string(p.Share) + "]";
}

std::string Phone() {
    namespace P = PhoneLayout;
    const std::pair<const char*, std::int32_t> numbers[] = {
        {"SwitchWidth", P::SwitchWidth},
        {"SwitchHeight", P::SwitchHeight},
        {"Columns", P::Columns},
        {"Margin", P::Margin},
        {"Target", P::Target},
        {"FontPixels", P::FontPixels},
        {"ListLinePixels", P::ListLinePixels},
        {"SpinGap", P::SpinGap},
        {"MessageFontPixels", P::MessageFontPixels},
        {"MenuFontPixels", P::MenuFontPixels},
        {"SideMinWidth", P::SideMinWidth},
        {"CommandsRoom", P::CommandsRoom},
        {"LandscapeAspectWidth", P::LandscapeAspectWidth},
        {"LandscapeAspectHeight", P::LandscapeAspectHeight},
        {"LeftColumn", P::LeftColumn},
    };
    std::string out = "{";
    for (const auto& [name, value] : numbers) {
        out += Quoted(name) + ": " + std::to_string(value) + ", ";
    }
    out += "\"Controls\": [";
    bool first = true;
    for (const TPhoneControl& c : P::Controls) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "      {\"Name\": " + Quoted(WindowLayout::Of(c.Id).Name) +
               ", \"Portrait\": " + Place(c.Portrait) + ", \"Landscape\": " + Place(c.Landscape) +
               ", \"FontPixels\": " + std::to_string(c.FontPixels) +
               ", \"TargetPixels\": " + std::to_string(c.TargetPixels) + "}";
    }
    // The finger's own buttons, as controls of the same rows at the layout's font and target.
    for (const TFingerButton& b : P::Buttons) {
        out += ",\n      {\"Name\": " + Quoted(b.Name) + ", \"Portrait\": " + Place(b.Portrait) +
               ", \"Landscape\": " + Place(b.Landscape) +
               ", \"FontPixels\": " + std::to_string(P::FontPixels) +
               ", \"TargetPixels\": " + std::to_string(P::Target) + "}";
    }
    out += "],\n    \"Buttons\": [";
    first = true;
    for (const TFingerButton& b : P::Buttons) {
        out += (first ? "" : ", ") + std::string("{\"Name\": ") + Quoted(b.Name) +
               ", \"Caption\": " + Quoted(b.Caption) + "}";
        first = false;
    }
    out += "],\n    \"Notices\": {\"Shared\": " + Quoted(WindowTexts::SharedNotice) +
           ", \"Copied\": " + Quoted(WindowTexts::CopiedNotice) + "}";
    return out + "}";
}

std::string Group(std::string_view name, std::span<const TPageNumber> numbers) {
    std::string out = Quoted(name) + ": {";
    for (const TPageNumber& n : numbers) {
        out += (out.back() == '{' ? "" : ", ") + Quoted(n.Name) + ": " + std::to_string(n.Value);
    }
    return out + "}";
}

// The script's names of numbers: Event.OpenCode, Control.NewBoardBtn and the like.
std::string Numbers() {
    std::vector<TPageNumber> controls;
    for (const TControlLayout& row : WindowLayout::Controls) {
        controls.push_back({row.Name, static_cast<std::int32_t>(row.Id)});
    }
    std::vector<TPageNumber> kinds;
    for (const TControlKind kind :
         {TControlKind::Label, TControlKind::Grid, TControlKind::ListBox, TControlKind::Button,
          TControlKind::TextBox, TControlKind::SpinBox, TControlKind::StatusBar}) {
        kinds.push_back({KindName(kind), static_cast<std::int32_t>(kind)});
    }
    namespace N = PageNumbers;
    return "{" + Group("Event", N::Events) + ",\n    " + Group("Key", N::Keys) + ",\n    " +
           Group("SpinKey", N::SpinKeys) + ",\n    " + Group("Timer", N::Timers) + ",\n    " +
           Group("Control", controls) + ",\n    " + Group("Kind", kinds) + "}";
}

} // namespace

int main() {
    namespace L = WindowLayout;
    std::string out = "{\n";
    out += "  \"Caption\": " + Quoted(WindowTexts::Caption) + ",\n";
    out += "  \"FontFamily\": " + Quoted(L::FontFamily) + ",\n";
    out += "  \"FontPixels\": " + std::to_string(L::FontPixels) + ",\n";
    out += "  \"ClientWidth\": " + std::to_string(L::ClientWidth) + ",\n";
    out += "  \"ClientHeight\": " + std::to_string(L::ClientHeight) + ",\n";
    out += "  \"ListLineHeight\": " + std::to_string(L::ListLineHeight) + ",\n";
    out += "  \"GridBorder\": " + std::to_string(BoardGridBorderWidth) + ",\n";
    out += "  \"HelpText\": " + Quoted(WindowTexts::Help) + ",\n";
    out += "  \"Spin\": {\"SizeEdit\": " + Spin(L::SizeEditSettings) +
           ", \"NbrMovesEdit\": " + Spin(L::NbrMovesEditSettings) + "},\n";
    out += "  \"Schemes\": {\"light\": " + Scheme(L::SystemColors::Light) +
           ",\n              \"dark\": " + Scheme(L::SystemColors::Dark) + "},\n";
    // The context menu's entries, in their order, with the letter of each one's shortcut.
    out += "  \"Menu\": [[" + Quoted(WindowTexts::UndoEntry) + ", \"Z\"], [" +
           Quoted(WindowTexts::RedoEntry) + ", \"Y\"], [" + Quoted(WindowTexts::CopyBoardEntry) +
           ", \"C\"], [" + Quoted(WindowTexts::OpenBoardEntry) + ", \"V\"]],\n";
    out += "  \"MenuKey\": {\"Text\": " + Text(WindowTexts::ControlKeyName) +
           ", \"Context\": " + Context(WindowTexts::ControlKeyName) + "},\n";
    // The texts the game's set-up gives its controls before the window first shows, which the
    // markup holds in place of the layout's own, so that no frame shows those: a new game in
    // play mode, no move made. The counter shows from then on.
    out += "  \"SetUp\": {\"Instruction\": " + Quoted(GameTexts::PlayInstruction) +
           ", \"ModeBtn\": " + Quoted(GameTexts::EnterBuildCaption) +
           ", \"MovesLbl\": " + Quoted(GameTexts::MovesCaption(0)) + "},\n";
    // The phone's places are rows, their order and shares of the width: {row, order, share}.
    out += "  \"Phone\": " + Phone() + ",\n";
    out += "  \"Numbers\": " + Numbers() + ",\n";
    out += "  \"Controls\": [\n";
    bool first = true;
    for (const TControlLayout& row : L::Controls) {
        out += first ? "" : ",\n";
        first = false;
        out += "    {\"Name\": " + Quoted(row.Name) + ", \"Kind\": " + Quoted(KindName(row.Kind)) +
               ", \"Left\": " + std::to_string(row.Left) + ", \"Top\": " + std::to_string(row.Top) +
               ", \"Width\": " + std::to_string(row.Width) +
               ", \"Height\": " + std::to_string(row.Height) +
               ", \"FontPixels\": " + std::to_string(row.FontPixels) +
               ", \"Bold\": " + (row.Bold ? "true" : "false") +
               ", \"Ground\": " + Color(row.Ground) + ", \"TextColor\": " + Color(row.TextColor) +
               ", \"TabOrder\": " + std::to_string(row.TabOrder) +
               ", \"Caption\": " + Text(row.Caption) +
               ", \"CaptionContext\": " + Context(row.Caption) +
               ", \"AccessibleName\": " + Text(row.AccessibleName) +
               ", \"NameContext\": " + Context(row.AccessibleName) +
               ", \"Visible\": " + (row.Visible ? "true" : "false") + "}";
    }
    out += "\n  ]\n}\n";
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
