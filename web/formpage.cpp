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
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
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

void playfield() {
    std::printf("<div id=\"playfield\"%s%s>\n",
                attribute("data-question", form::QuestionCaption).c_str(),
                attribute("data-question-cs", form::QuestionCaptionCzech).c_str());
    for (const form::Widget& w : form::Widgets) {
        std::string reading = attribute("aria-label", w.readerName);
        if (w.description != w.readerName)
            reading += attribute("aria-description", w.description);
        std::string data;
        if (w.piece >= 0)
            data += " data-piece=\"" + std::to_string(w.piece) + "\"";
        if (w.letter)
            data += " data-move=\"" + std::to_string(int(w.move)) + "\" data-letter=\"" +
                    std::string(1, w.letter) + "\"";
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

void styles() {
    std::printf("main {\n    width: calc(%dpx * var(--scale));\n    height: calc(%dpx * "
                "var(--scale));\n}\n",
                form::ClientWidth, form::ClientHeight);
    std::printf("#playfield {\n    width: %dpx;\n    height: %dpx;\n    background: %s;\n    font: "
                "%s;\n}\n",
                form::ClientWidth, form::ClientHeight, colour(form::DesktopColour).c_str(),
                font(form::WindowFont).c_str());
    for (const form::Widget& w : form::Widgets) {
        std::printf("#%s {\n    left: %dpx;\n    top: %dpx;\n", std::string(w.name).c_str(), w.left,
                    w.top);
        // (the label sizes itself to its text)
        if (w.kind != form::Kind::Label)
            std::printf("    width: %dpx;\n    height: %dpx;\n", w.width, w.height);
        std::printf("    font: %s;\n", font(w.font).c_str());
        if (w.font.colour != form::WindowText)
            std::printf("    color: %s;\n", colour(w.font.colour).c_str());
        if (w.stacking)
            std::printf("    z-index: %d;\n", w.stacking + 1);
        else if (w.piece >= 0)
            std::printf("    z-index: 1;\n");
        std::printf("}\n");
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
    else {
        std::fprintf(stderr, "usage: formpage caption|playfield|css\n");
        return 2;
    }
    return 0;
}
