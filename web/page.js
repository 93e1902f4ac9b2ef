'use strict';
// The page around the rules (zrout.js): it places the controls that the rules move (index.html
// and form.css hold them as the form's table has them), runs the form's timers as intervals, asks
// the end-of-game questions in <dialog>s and takes the keys; what the player may do when is the
// rules' to say. The rules call in through zroutPage; the page calls them through Module._zrout_*:
// every click and tick as an event, and each dialog's answer when it closes. No call waits.

// (the module, zrout.js's one function, zrout, takes this Module as its own once every script
// of the page is in: the mark says when the first game is on the page)
const Module = {
    postRun: [() => { zroutPage.ready(); performance.mark('zrout-ready'); }],
    // a seed (?seed=N) plays the same games again
    arguments: [new URLSearchParams(location.search).get('seed')].filter((seed) => seed !== null),
};

const zroutPage = (() => {
    const byId = (id) => document.getElementById(id);
    const form = byId('Form2');
    const playfield = byId('playfield');
    // in the rules' order of pieces
    const pieces = [...playfield.querySelectorAll('[data-piece]')].sort(
        (a, b) => a.dataset.piece - b.dataset.piece);
    // where the rules last put each: [left, top, shown] (none yet: the form's place)
    const places = pieces.map(() => []);
    const moves = {}; // letter -> the movement button
    for (const button of playfield.querySelectorAll('[data-letter]'))
        moves[button.dataset.letter] = button;
    const over = byId('over');
    let box = byId('box'); // (a new one at each question: see ask)
    const tracing = new URLSearchParams(location.search).has('trace');
    // With ?trace the page keeps what it traces, and every error, for a driver that cannot read
    // the console (Firefox's and WebKit's): [level, text] pairs, on the module's function, where
    // a driver's script sees them (it sees no const of the page's).
    const kept = Module.kept = [];
    if (tracing) {
        const severe = (text) => kept.push(['SEVERE', text]);
        addEventListener('error', (event) => severe(event.message ||
            `${(event.target && (event.target.src || event.target.href)) || 'a file'} failed to load`), true);
        addEventListener('unhandledrejection', (event) => severe(String(event.reason)));
        document.addEventListener('securitypolicyviolation',
            (event) => severe(`refused by ${event.violatedDirective}: ${event.blockedURI}`));
        const error = console.error.bind(console);
        console.error = (...parts) => { severe(parts.join(' ')); error(...parts); };
    }
    // the browser's first language decides the answers' words, as a desktop's language does
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    const czech = /^cs\b/i.test(first);
    const words = czech ? { yes: 'Ano', no: 'Ne', over: 'Konec hry', newGame: 'Nová hra' }
        : { yes: 'Yes', no: 'No', over: 'Game over', newGame: 'New game' };
    byId('boxYes').textContent = words.yes;
    byId('boxNo').textContent = words.no;
    over.querySelector('p').textContent = words.over;
    byId('newGame').textContent = words.newGame;
    // (the page is Czech; these speak the browser's language, and say so to a screen reader)
    if (!czech)
        for (const element of [byId('boxYes'), byId('boxNo'), byId('boxTitle'), over])
            element.lang = 'en';
    const questionCaption = czech ? playfield.dataset.questionCs : playfield.dataset.question;

    // Clicks that come before the rules are ready wait for them, in order.
    let waiting = [];
    const click = (event) => (waiting ? waiting.push(event) : Module._zrout_event(event));
    const timers = new Map(); // the event of its ticks -> { interval, handle }

    function startTimer(event, timer) {
        timer.handle = setInterval(() => Module._zrout_event(event), timer.interval);
    }
    function stopTimer(timer) {
        clearInterval(timer.handle);
        timer.handle = undefined;
    }

    for (const button of Object.values(moves))
        button.addEventListener('click', () => click(Number(button.dataset.event)));
    // On a touch screen, the movement buttons again as a pad beside or under the playfield, at
    // a finger's size: each clicks its button on the playfield, which stays where the form puts
    // it. (Out of the Tab order, which is the form's.)
    const pad = byId('pad');
    for (const [letter, button] of Object.entries(moves)) {
        const big = document.createElement('button');
        big.type = 'button';
        big.textContent = letter;
        big.dataset.pad = letter;
        big.tabIndex = -1;
        big.setAttribute('aria-label', button.getAttribute('aria-label'));
        big.addEventListener('click', () => button.click());
        pad.append(big);
    }
    // A key that went down before a question opened, held and repeating now, answers nothing,
    // nor does its letting go (Enter and Space answer the focused button): the player was
    // moving. A key pressed while the question is open does answer, held or not.
    const down = new Set(); // the keys down, by their place on the keyboard
    let heldFromBefore = new Set();
    window.addEventListener('keydown', (event) => {
        if (box.open && heldFromBefore.has(event.code)) {
            event.preventDefault();
            event.stopImmediatePropagation();
            zroutPage.trace(`key: ${event.code} held from before the question, at it`);
            return;
        }
        down.add(event.code);
    }, true);
    window.addEventListener('keyup', (event) => {
        down.delete(event.code);
        if (heldFromBefore.delete(event.code) && box.open) {
            event.preventDefault();
            event.stopImmediatePropagation();
        }
    }, true);
    // (a key let go in another window never comes up here)
    window.addEventListener('blur', () => down.clear());

    // a, d, w and s click their buttons from anywhere on the page, in either case, with Alt (or
    // a Mac's Option) or without, as often as the keyboard repeats them
    document.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.metaKey || event.key.length !== 1)
            return;
        // (with Option held a Mac types another character, ∂ for d: the key is read by its
        // place, as it is with Alt)
        const placed = event.altKey && /^Key[A-Z]$/.test(event.code || '');
        const button = moves[placed ? event.code.slice(3).toLowerCase() : event.key.toLowerCase()];
        if (!button)
            return;
        event.preventDefault();
        button.click();
    }, true);

    // A hidden tab's intervals come about once a second: the game waits until it is seen again.
    document.addEventListener('visibilitychange', () => {
        for (const [number, timer] of timers) {
            if (document.hidden && timer.handle !== undefined)
                stopTimer(timer);
            else if (!document.hidden && timer.handle === undefined)
                startTimer(number, timer);
        }
        zroutPage.trace('page: ' + (document.hidden ? 'hidden' : 'shown'));
    });

    byId('newGame').addEventListener('click', () => {
        over.hidden = true;
        playfield.inert = false;
        Module._zrout_new_game();
        form.focus();
    });

    // The dialog is not modal to the browser, which would take it out of the form (the
    // application) for a screen reader, and the reader out of passing keys on to the game: what
    // modality gives, the page gives. While a question is open nothing else takes a click, a tap
    // or the keyboard; a press elsewhere leaves the keyboard in the dialog, Escape answers No (and
    // closes the message) and Tab goes round its buttons.
    let answering = null; // the open dialog's answer
    let returnTo = null; // what had the keyboard before the question
    function still(on) {
        playfield.inert = pad.inert = on;
    }
    document.addEventListener('mousedown', (event) => {
        if (answering && !box.contains(event.target))
            event.preventDefault();
    }, true);
    document.addEventListener('keydown', (event) => {
        if (!answering)
            return;
        if (event.key === 'Escape') {
            event.preventDefault();
            answering(false);
        } else if (event.key === 'Tab') {
            event.preventDefault();
            const buttons = [...box.querySelectorAll('button')].filter((b) => !b.hidden);
            const at = buttons.indexOf(document.activeElement);
            const step = at < 0 ? 0 : event.shiftKey ? buttons.length - 1 : 1;
            buttons[(Math.max(at, 0) + step) % buttons.length].focus();
        }
    }, true);

    function nextInTabOrder(from) {
        const controls = [...playfield.querySelectorAll('button, input')];
        const at = controls.indexOf(from);
        for (let i = 1; i < controls.length; ++i) {
            const next = controls[(at + i) % controls.length];
            if (!next.hidden)
                return next;
        }
        return from;
    }

    function fit() {
        // (the layout viewport: on a phone innerWidth grows to whatever overflows it)
        const view = document.documentElement;
        let width = view.clientWidth, height = view.clientHeight;
        if (pad.offsetParent) { // the pad shown, beside the playfield or under it
            const gap = parseFloat(getComputedStyle(document.body).gap) || 0;
            if (getComputedStyle(document.body).flexDirection === 'row')
                width -= pad.offsetWidth + gap;
            else
                height -= pad.offsetHeight + gap;
        }
        const scale = Math.min(1, width / playfield.offsetWidth, height / playfield.offsetHeight);
        document.documentElement.style.setProperty('--scale', String(scale));
    }

    // The question stands clear of the player and the chasers: under the playfield, beside it
    // or over it, or in a corner of the screen, the first place that covers none of them.
    function placeBox() {
        const field = playfield.getBoundingClientRect();
        const width = box.offsetWidth, height = box.offsetHeight, gap = 8;
        const view = document.documentElement;
        const inside = ([x, y]) => [Math.max(0, Math.min(x, view.clientWidth - width)),
                                    Math.max(0, Math.min(y, view.clientHeight - height))];
        const middle = field.left + (field.width - width) / 2;
        const places = [
            [middle, field.bottom + gap], [field.right + gap, field.top],
            [field.left - width - gap, field.top], [middle, field.top - height - gap],
            [0, 0], [view.clientWidth, 0], [0, view.clientHeight],
            [view.clientWidth, view.clientHeight],
        ].map(inside);
        const covered = pieces.slice(0, 3).map((piece) => piece.getBoundingClientRect());
        const overlap = ([x, y]) => covered.reduce((sum, r) => sum +
            Math.max(0, Math.min(x + width, r.right) - Math.max(x, r.left)) *
            Math.max(0, Math.min(y + height, r.bottom) - Math.max(y, r.top)), 0);
        const best = places.find((place) => overlap(place) === 0) ||
            places.reduce((a, b) => (overlap(b) < overlap(a) ? b : a));
        box.style.left = `${best[0]}px`;
        box.style.top = `${best[1]}px`;
    }
    addEventListener('resize', fit);
    matchMedia('(pointer: coarse)').addEventListener('change', fit);
    fit();
    form.focus();

    return {
        ready() {
            const early = waiting;
            waiting = null;
            early.forEach(click);
        },
        place(index, left, top, visible) {
            // (only what changed is written: a chaser's tick often moves it along one axis)
            const control = pieces[index];
            const was = places[index];
            if (left !== was[0])
                control.style.left = left + 'px';
            if (top !== was[1])
                control.style.top = top + 'px';
            if (visible !== was[2]) {
                // an eaten dot that had the keyboard hands it on, as Tab would
                if (!visible && document.activeElement === control)
                    nextInTabOrder(control).focus();
                control.hidden = !visible;
            }
            places[index] = [left, top, visible];
        },
        caption(text) {
            pieces[0].textContent = text;
        },
        // What a piece's control shows, as the page has laid it out: [left, top, shown].
        shown(index) {
            const control = pieces[index];
            const style = getComputedStyle(control);
            return [Math.round(parseFloat(style.left)), Math.round(parseFloat(style.top)),
                control.hidden ? 0 : 1];
        },
        shownCaption() {
            return pieces[0].textContent;
        },
        timer(event, interval, enabled) {
            let timer = timers.get(event);
            if (!timer)
                timers.set(event, timer = { interval, handle: undefined });
            stopTimer(timer);
            if (enabled && !document.hidden)
                startTimer(event, timer);
            if (!enabled)
                timers.delete(event);
        },
        ask(text, question) {
            // A dialog of its own for each question, not the last one shown again: a screen
            // reader says a dialog's caption and text as the keyboard enters it, and the win's
            // question comes with the keyboard still on its message's OK, in what would be the
            // same dialog.
            const fresh = box.cloneNode(true);
            box.replaceWith(fresh);
            box = fresh;
            byId('boxTitle').textContent = question ? questionCaption : 'zrout';
            byId('boxText').textContent = text;
            byId('boxIcon').style.display = question ? '' : 'none';
            byId('boxYes').hidden = byId('boxNo').hidden = !question;
            byId('boxOk').hidden = question;
            // A button's answer is given as it is clicked, and the dialog closed then, not when its
            // close event comes a task later: a key typed in between goes to the new game. Each
            // dialog answers once.
            let answered = false;
            const answer = (yes) => {
                if (answered)
                    return;
                answered = true;
                answering = null;
                box.close();
                still(false);
                Module._zrout_answer(yes ? 1 : 0);
                // the keyboard back where it was, unless the answer asked again or ended the game
                if (!box.open && over.hidden)
                    (returnTo && returnTo.isConnected && !returnTo.hidden &&
                     form.contains(returnTo) ? returnTo : form).focus();
            };
            box.querySelector('form').onsubmit = (event) => {
                event.preventDefault();
                answer(event.submitter && event.submitter.value === 'yes');
            };
            answering = answer;
            // (after the win's message, nothing has it: what had it before the message keeps it)
            if (form.contains(document.activeElement) && !box.contains(document.activeElement))
                returnTo = document.activeElement;
            heldFromBefore = new Set(down);
            still(true);
            box.show();
            placeBox();
            (question ? byId('boxYes') : byId('boxOk')).focus();
        },
        end() {
            playfield.inert = true;
            over.hidden = false;
            byId('newGame').focus();
        },
        tracing,
        trace(line) {
            if (!tracing)
                return;
            console.debug('zrout.play: ' + line);
            kept.push(['DEBUG', 'zrout.play: ' + line]);
        },
    };
})();

// Served, the page is an app to install, which keeps its files for playing offline. (Opened
// from disk it may fetch neither the manifest nor a worker, nor needs them.)
if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('sw.js').catch((error) => console.error(error));
}

document.addEventListener('DOMContentLoaded', () => {
    zrout.kept = Module.kept;
    zrout(Module);
});
