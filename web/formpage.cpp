// Writes the page's part of the form from its table, at build time (run under node): the
// window's caption, the playfield with its controls as HTML, and their places, sizes and fonts
// as a style sheet, so that the page has no style of its own in its markup.
#include "form.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
}

// "&a" shows its accelerator underlined, as the desktop's buttons do.
std::string caption(std::string_view text) {
    const auto amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size())
        return escaped(text);
    return escaped(text.substr(0, amp)) + "<u>" + escaped(text.substr(amp + 1, 1)) + "</u>" +
           escaped(text.substr(amp + 2));
}

std::string attribute(const char* name, std::string_view value) {
    return value.empty() ? "" : std::string(" ") + name + "=\"" + escaped(value) + "\"";
}

// The page's stand-in for the desktop's colour, which a page has none of: the form's blue made
// light enough for the label's black bold text to read at 4.5:1 (the form's own blue gives
// 3.95:1).
constexpr std::uint32_t DesktopColour = 0x4a7db5;

void playfield() {
    std::printf("<div id=\"playfield\"%s%s>\n",
                attribute("data-question", form::QuestionCaption).c_str(),
                attribute("data-question-cs", form::QuestionCaptionCzech).c_str());
    for (const form::Widget& w : form::Widgets) {
        std::string reading = attribute("aria-label", w.readerName);
        // A movement button is named by its letter and its direction together: Orca's reading
        // of a page says a button named by one character by its description alone (taking it
        // for an icon's), and the letter would go unsaid.
        if (w.accelerator() && !w.description.empty())
            reading = attribute("aria-label", std::string(1, w.accelerator()) + ", " +
                                                  std::string(w.description));
        else if (w.description != w.readerName)
            reading += attribute("aria-description", w.description);
        std::string data;
        if (w.piece >= 0)
            data += " data-piece=\"" + std::to_string(w.piece) + "\"";
        // (a screen reader says a button's letter, as it says a desktop button's accelerator)
        if (w.accelerator())
            data += " data-event=\"" + std::to_string(int(w.click)) + "\" data-letter=\"" +
                    std::string(1, w.accelerator()) + "\" aria-keyshortcuts=\"" +
                    std::string(1, w.accelerator()) + "\"";
        const std::string id = escaped(w.name);
        switch (w.kind) {
        case form::Kind::Label:
            std::printf("<div id=\"%s\">%s</div>\n", id.c_str(), escaped(w.caption).c_str());
            break;
        case form::Kind::PushButton:
            std::printf("<button id=\"%s\" type=\"button\"%s%s>%s</button>\n", id.c_str(),
                        data.c_str(), reading.c_str(), caption(w.caption).c_str());
            break;
        case form::Kind::RadioButton:
            std::printf("<input id=\"%s\" type=\"radio\" name=\"dots\"%s%s>\n", id.c_str(),
                        data.c_str(), reading.c_str());
            break;
        }
    }
    std::printf("</div>\n");
}

std::string font(const form::Font& f) {
    // (Liberation Sans, metrically Arial's, where neither Tahoma nor Arial is installed)
    return std::string(f.bold ? "bold " : "") + std::to_string(f.pixels) + "px " +
           std::string(f.face) + ", \"Liberation Sans\", sans-serif";
}

std::string colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb));
    return text;
}

// One rule a line: the client area, then each control (a label sizes itself to its text; the
// pieces stack over the other controls, the chasers over the player over the dots).
void styles() {
    std::printf("main { width: calc(%dpx * var(--scale)); height: calc(%dpx * var(--scale)); }\n",
                form::ClientWidth, form::ClientHeight);
    std::printf("#playfield { width: %dpx; height: %dpx; background: %s; font: %s; }\n",
                form::ClientWidth, form::ClientHeight, colour(DesktopColour).c_str(),
                font(form::WindowFont).c_str());
    for (const form::Widget& w : form::Widgets) {
        std::string rule = "#" + std::string(w.name) + " { left: " + std::to_string(w.left) +
                           "px; top: " + std::to_string(w.top) + "px; font: " + font(w.font) + ";";
        if (w.kind != form::Kind::Label)
            rule += " width: " + std::to_string(w.width) +
                    "px; height: " + std::to_string(w.height) + "px;";
        if (w.font.colour != form::WindowText)
            rule += " color: " + colour(w.font.colour) + ";";
        if (w.piece >= 0)
            rule += " z-index: " + std::to_string(w.stacking + 1) + ";";
        std::printf("%s }\n", rule.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "caption")
        std::printf("%s\n", escaped(form::Caption).c_str());
    else if (what == "playfield")
        playfield();
    else if (what == "css")
        styles();
    return what == "caption" || what == "playfield" || what == "css" ? 0 : 2;
}
