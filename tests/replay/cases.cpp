/*
 * Turns a text of named cases into plans: a case's steps written out in full, with the values to
 * expect worked out by playing them through the real rules. A Planner gathers the lines of a case
 * and, when the next case or the end of the text comes, plays them in order on a Sim of their own.
 * A step gives back the reason it cannot be done, if there is one, and the first such reason ends
 * the planning with an error that names the line. Steps build on earlier ones, since they share
 * the Sim's game, box and focus.
 */
#include "cases.h"

#include "nullwindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// The null window, knowing also which kind of box is open.
class PlanWindow : public NullWindow {
public:
    // Set before the base class opens the box and not cleared when the box closes, so it means
    // something only while open holds a text.
    bool question = false;
    void message(const std::string& text) override {
        question = false;
        NullWindow::message(text);
    }
    void ask(const std::string& text) override {
        question = true;
        NullWindow::ask(text);
    }
};

// One case's game, with the keyboard focus a real window would have. The order of the members
// matters: game draws from random, and play works on game and window, so it has to go before them.
struct Sim {
    explicit Sim(std::uint64_t seed) : random(ClockRandom::seeded(seed)), game(random) {
        play = std::make_unique<Play>(game, window);
        window.play = play.get();
        play->open(seed);
    }
    ClockRandom random;
    Game game;
    PlanWindow window;
    std::unique_ptr<Play> play;
    int focus = firstFocus();

    static int firstFocus() {
        for (std::size_t i = 0; i < form::Widgets.size(); ++i)
            if (form::Widgets[i].takesFocus())
                return int(i);
        return -1;
    }
    // A widget with no piece behind it counts as shown; one with a piece is shown while the rules
    // have it visible, so an eaten dot is passed over by Tab.
    bool shown(int widget) const {
        const int piece = form::Widgets[std::size_t(widget)].piece;
        return piece < 0 || game.piece(PieceId(piece)).Visible;
    }
    void tab() {
        const int n = int(form::Widgets.size());
        // Starts after the focused widget and wraps round: with 8 widgets and the focus on 6 it
        // tries 7, 0, 1 and so on. The last step is the focused widget itself, so the focus stays
        // when no other can take it.
        for (int step = 1; step <= n; ++step) {
            const int next = (focus + step) % n;
            if (form::Widgets[std::size_t(next)].takesFocus() && shown(next)) {
                focus = next;
                return;
            }
        }
    }
    void click(int widget) {
        if (form::Widgets[std::size_t(widget)].click != Event::None)
            play->handle(form::Widgets[std::size_t(widget)].click);
    }
};

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "d*4": the token and how many times.
std::pair<std::string, int> repeated(const std::string& token) {
    // A token without a star counts once. atoi gives 0 where there is no number, so "d*" is
    // pressed no times.
    const auto star = token.rfind('*');
    if (star == std::string::npos)
        return {token, 1};
    return {token.substr(0, star), std::atoi(token.c_str() + star + 1)};
}

// The widget whose letter a key is (alt+, shift+ and the letter's case make no difference), or
// -1.
int letterOf(const std::string& key) {
    std::string letter = lower(key);
    // alt+ is taken off before shift+, so Alt+Shift+D comes down to d, while Shift+Alt+D keeps its
    // alt+ and matches no letter.
    for (const char* modifier : {"alt+", "shift+"})
        if (letter.rfind(modifier, 0) == 0)
            letter.erase(0, std::string(modifier).size());
    if (letter.size() != 1)
        return -1;
    for (std::size_t i = 0; i < form::Widgets.size(); ++i)
        if (form::Widgets[i].accelerator() == letter.front())
            return int(i);
    return -1;
}

// The place on the player's 5-pixel grid from at, nearest at, whose 25 pixels hold centre.
int over(int centre, int at) {
    // highest is the last grid place not past the centre. Division rounds towards 0, so a centre
    // to the left is rounded by hand: from 200 to a centre of 112 it is -((88 + 4) / 5) = -18
    // steps, which gives 110.
    const int highest = at + (centre - at >= 0 ? (centre - at) / 5 : -((at - centre + 4) / 5)) * 5;
    int lowest = highest;
    // Goes back while the 25 pixels still reach the centre: with 112 from 110 down to 90, as 90 to
    // 114 holds it and 85 to 109 does not.
    while (lowest - 5 > centre - 25)
        lowest -= 5;
    return std::min(std::max(at, lowest), highest);
}

// The keys that take the player through the centres of the dots still shown, nearest first;
// of count of them, or all when count is 0.
std::vector<std::string> walk(const Game& game, int count) {
    std::vector<std::pair<int, int>> centres;
    for (int dot = 0; dot < DotCount; ++dot)
        if (game.dot(dot).Visible)
            centres.emplace_back(game.dot(dot).Centre().x, game.dot(dot).Centre().y);
    int left = game.piece(PieceId::Zrout).Left, top = game.piece(PieceId::Zrout).Top;
    std::vector<std::string> keys;
    for (int n = 0; !centres.empty() && (count == 0 || n < count); ++n) {
        // Sorted again for each dot, by the distance across plus the distance down from where the
        // keys so far have led, not from where the game has the player.
        std::sort(centres.begin(), centres.end(), [&](auto a, auto b) {
            return std::abs(a.first - left) + std::abs(a.second - top) <
                   std::abs(b.first - left) + std::abs(b.second - top);
        });
        const auto [cx, cy] = centres.front();
        centres.erase(centres.begin());
        const int toLeft = over(cx, left), toTop = over(cy, top);
        // over moves by whole steps of 5, so the division leaves nothing over. Where the place
        // does not change the count is 0, and the letter chosen makes no difference.
        keys.insert(keys.end(), std::size_t(std::abs(toLeft - left) / 5),
                    toLeft > left ? "d" : "a");
        keys.insert(keys.end(), std::size_t(std::abs(toTop - top) / 5), toTop > top ? "s" : "w");
        left = toLeft;
        top = toTop;
    }
    return keys;
}

std::string readerName(const form::Widget& w) {
    if (!w.readerName.empty())
        return std::string(w.readerName);
    std::string name(w.caption);
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    return name;
}

// What a screen reader says of a control: its name, then its description where it has one of
// its own.
std::string spoken(const form::Widget& w) {
    const std::string name = readerName(w);
    if (w.description.empty() || w.description == name)
        return name;
    return name + ", " + std::string(w.description);
}

// "left,top,width,height"
std::string rect(const form::Widget& w, int left, int top) {
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(w.width) + "," +
           std::to_string(w.height);
}

class Planner {
public:
    explicit Planner(std::istream& in) : in_(in) {}

    // A case is planned when the next case line or the end of the text shows it to be complete, so
    // a seeds line below its steps still counts for it. After an error, the plans finished before
    // it are returned with it.
    Plans run() {
        std::string line;
        std::vector<std::pair<int, std::string>> steps;
        std::string name;
        int number = 0, start = 0;
        while (std::getline(in_, line)) {
            ++number;
            // With CRLF line ends a blank line would otherwise still hold the \r and be taken for
            // a step.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line.front() == '#')
                continue;
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "seeds") {
                std::string seedName;
                std::uint64_t value;
                while (words >> seedName >> value)
                    seeds_[seedName] = value;
            } else if (word == "case") {
                if (!name.empty() && !planCase(name, start, steps))
                    return result_;
                words >> name;
                start = number;
                steps.clear();
            } else if (name.empty()) {
                return failed(number, "a step before the first case");
            } else {
                steps.emplace_back(number, line);
            }
        }
        if (!name.empty())
            planCase(name, start, steps);
        return result_;
    }

private:
    // The callers that return a bool write "failed(...), false": the error stays in result_ and
    // the returned copy is dropped.
    Plans failed(int line, const std::string& why) {
        result_.error = "line " + std::to_string(line) + ": " + why;
        return result_;
    }

    bool planCase(const std::string& name, int start,
                  const std::vector<std::pair<int, std::string>>& steps) {
        std::string seedName = "late", language = "cs";
        // seed and language are read before anything is played, wherever they stand in the case,
        // because the plan's first line and the Sim need them. Of two such lines the later counts.
        for (const auto& [number, line] : steps) {
            std::istringstream words(line);
            std::string word, value;
            words >> word >> value;
            if (word == "seed" && !seeds_.count(value))
                return failed(number, "no seed named " + value), false;
            if (word == "language" && value != "cs" && value != "en")
                return failed(number, "no language " + value), false;
            if (word == "seed")
                seedName = value;
            else if (word == "language")
                language = value;
        }
        // Only the default name can still be missing here, so the error names the case's own line.
        // Without the check, seeds_[seedName] would add the name with a seed of 0.
        if (!seeds_.count(seedName))
            return failed(start, "no seed named " + seedName), false;
        Plan p{name, {"case " + name + " " + std::to_string(seeds_[seedName]) + " " + language}};
        // what a screen reader says of each control, for a platform that knows a control by it
        // (with its place in the form's table, which a platform may number its controls by)
        for (std::size_t i = 0; i < form::Widgets.size(); ++i) {
            const form::Widget& w = form::Widgets[i];
            if (w.takesFocus())
                p.lines.push_back("widget " + std::string(w.name) + " " + std::to_string(i) + " " +
                                  rect(w, w.left, w.top) + " " + spoken(w));
        }
        Sim sim(seeds_[seedName]);
        for (const auto& [number, line] : steps) {
            // The plan is added only after the last step has gone through, so a case that fails
            // leaves none of its lines behind.
            std::string why = step(sim, line, language, p.lines);
            if (!why.empty())
                return failed(number, why), false;
        }
        result_.plans.push_back(std::move(p));
        return true;
    }

    // One step played through the rules, and its lines of the plan; why it cannot be, or "".
    std::string step(Sim& sim, const std::string& line, const std::string& language,
                     std::vector<std::string>& out) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        PlanWindow& window = sim.window;
        if (verb == "seed" || verb == "language")
            return "";
        if (verb == "press" || verb == "click") {
            if (window.open)
                return "a box is open: the " + verb + " would answer it";
            // Repeats are spelled out in the plan: "press d*3 Tab" becomes "press d d d Tab".
            std::string planned = verb;
            for (const std::string& arg : args) {
                const auto [token, times] = repeated(arg);
                // click names a widget, press a key. Tab and space are no letters and give -1, so
                // they are let through by their exact spelling; "tab" is refused.
                const int widget = verb == "click" ? form::indexOf(token) : letterOf(token);
                if (verb == "click" && widget < 0)
                    return "no widget " + token;
                if (verb == "press" && widget < 0 && token != "Tab" && token != "space")
                    return "no key " + token;
                for (int i = 0; i < times; ++i) {
                    planned += " " + token;
                    if (token == "Tab")
                        sim.tab();
                    else if (token == "space")
                        sim.click(sim.focus);
                    else
                        sim.click(widget);
                    // A click takes the focus with it, while a letter plays its button and leaves
                    // the focus where it was.
                    if (verb == "click")
                        sim.focus = widget;
                }
            }
            out.push_back(planned);
            return "";
        }
        if (verb == "walk") {
            // The whole way is worked out first and then played key by key. It goes into the plan
            // as a press line, so whoever carries out the plan needs to know nothing of walk.
            const auto keys = walk(sim.game, args.empty() ? 0 : std::atoi(args[0].c_str()));
            std::string planned = "press";
            for (const std::string& key : keys) {
                planned += " " + key;
                sim.click(letterOf(key));
            }
            out.push_back(planned);
            return "";
        }
        if (verb == "wait") {
            const bool question = !args.empty() && args[0] == "question";
            if (args.empty() || (args[0] != "question" && args[0] != "message"))
                return "wait question or wait message";
            // the chasers step, the mouth between, until the rules open a box
            for (int tick = 0; !window.open && tick < 10000; ++tick)
                sim.play->handle(tick % 3 == 0   ? Event::Mouth
                                 : tick % 3 == 1 ? Event::Chaser1
                                                 : Event::Chaser2);
            // A box that is already open takes no tick at all, like the question that follows the
            // win's message. The limit above ends the wait if none comes, and a box of the other
            // kind is an error too.
            if (!window.open || window.question != question)
                return "the rules open no " + args[0] + " there";
            // (with the question's text: a driver tells a capture it waits for from one it does
            // not)
            out.push_back("wait " + args[0] + (question ? " " + *window.open : std::string()));
            return "";
        }
        if (verb == "answer") {
            static const std::map<std::string, ModalResult> answers{{"yes", ModalResult::Yes},
                                                                    {"no", ModalResult::No},
                                                                    {"escape", ModalResult::No},
                                                                    {"closebox", ModalResult::No},
                                                                    {"ok", ModalResult::Cancel}};
            if (args.empty() || !answers.count(args[0]))
                return "no answer " + (args.empty() ? std::string() : args[0]);
            if (!window.open)
                return "no box is open to answer";
            // ok belongs to a message and the other words to a question. The two sides are equal
            // just when they do not fit: ok at a question is true == true, yes at a message false
            // == false.
            if ((args[0] == "ok") == window.question)
                return "the box open takes no " + args[0];
            // Answering the win's message opens the question before this returns, so the next step
            // finds a box open again.
            window.answer(answers.at(args[0]));
            out.push_back("answer " + args[0]);
            return "";
        }
        if (verb == "close") {
            sim.play->handle(Event::Close);
            out.push_back("close");
            return "";
        }
        // see takes its values from the game as played, so a case says only what to look at. With
        // nothing after it, see is reported as an unknown step.
        if (verb != "see" || args.empty())
            return "no step " + verb;
        const std::string& what = args[0];
        if (what == "player") {
            const Piece& at = sim.game.piece(PieceId::Zrout);
            out.push_back("see player " + std::to_string(at.Left) + "," + std::to_string(at.Top));
        } else if (what == "dots") {
            // The plan counts dots from 1: with dot(0) and dot(2) left it says "see dots 1 3".
            std::string shown;
            for (int dot = 0; dot < DotCount; ++dot)
                if (sim.game.dot(dot).Visible)
                    shown += (shown.empty() ? "" : " ") + std::to_string(dot + 1);
            out.push_back("see dots " + (shown.empty() ? std::string("none") : shown));
        } else if (what == "box") {
            if (!window.open)
                return "the rules have no box open here";
            const bool cs = language == "cs";
            // Only a question's title and buttons follow the case's language; a message has zrout
            // and OK in both. The text between them is the one the rules gave.
            const std::string title = !window.question ? "zrout"
                                      : cs             ? std::string(form::QuestionCaptionCzech)
                                                       : std::string(form::QuestionCaption);
            const std::string buttons = !window.question ? "OK" : cs ? "Ano Ne" : "Yes No";
            out.push_back("see box " + title + "|" + *window.open + "|" + buttons);
        } else if (what == "nobox") {
            if (window.open)
                return "the rules have a box open here";
            out.push_back("see nobox");
        } else if (what == "mouth") {
            // what the mouth's ticks show after the last move: two ticks show all there is
            std::vector<std::string> captions;
            // These ticks are really played. Sorting and dropping doubles makes the line the same
            // whichever caption comes first: after a move down it is "see mouth l v".
            for (int tick = 0; tick < 2; ++tick) {
                sim.play->handle(Event::Mouth);
                captions.push_back(window.mouth);
            }
            std::sort(captions.begin(), captions.end());
            captions.erase(std::unique(captions.begin(), captions.end()), captions.end());
            std::string seen = "see mouth";
            for (const std::string& caption : captions)
                seen += " " + caption;
            out.push_back(seen);
        } else if (what == "focus") {
            out.push_back("see focus " + std::string(form::Widgets[std::size_t(sim.focus)].name));
        } else if (what == "names") {
            // (the label's text is read as text, not as a control's name)
            // (with where it is now, for a platform that finds a control by its place)
            for (const form::Widget& w : form::Widgets) {
                if (!w.takesFocus())
                    continue;
                int left = w.left, top = w.top;
                // The game may have moved a piece from its place in the form, so the game's own
                // place is used for it.
                if (w.piece >= 0) {
                    left = sim.game.piece(PieceId(w.piece)).Left;
                    top = sim.game.piece(PieceId(w.piece)).Top;
                }
                out.push_back("see name " + std::string(w.name) + " " + rect(w, left, top) + " " +
                              spoken(w));
            }
        } else if (what == "end") {
            if (!sim.play->over())
                return "the rules have not ended the game here";
            out.push_back("see end 0");
        } else {
            return "nothing to see called " + what;
        }
        return "";
    }

    std::istream& in_;
    std::map<std::string, std::uint64_t> seeds_;
    Plans result_;
};

} // namespace

// Each call has a Planner of its own, so seeds named in one text are unknown in the next.
Plans plan(std::istream& cases) {
    return Planner(cases).run();
}
