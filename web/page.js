'use strict';
// The page around the rules (zrout.js): it places the controls that the rules move, runs the
// form's timers as intervals, asks the end-of-game questions in <dialog>s and takes the keys.
// The rules call in through zroutPage; the page calls them through Module._zrout_*, raw: a
// question suspends the call that asked it, and only a raw export may come in meanwhile.

// (zrout.js takes this Module as its own: the mark says when the first game is on the page)
var Module = { postRun: [() => performance.mark('zrout-ready')] };

const zroutPage = (() => {
    const byId = (id) => document.getElementById(id);
    // in the rules' order of pieces
    const pieces = ['zrout', 'stihac', 'stihac1', 'RadioButton1', 'RadioButton2', 'RadioButton3',
                    'RadioButton4', 'RadioButton5', 'RadioButton6'].map(byId);
    // where each is now: [left, top, shown], as the page first has them
    const places = pieces.map((c) => [parseInt(c.style.left), parseInt(c.style.top), !c.hidden]);
    const moves = { a: 1, d: 2, w: 3, s: 4 };
    const playfield = byId('playfield');
    const over = byId('over');
    const box = byId('box');
    const tracing = new URLSearchParams(location.search).has('trace');
    // the browser's first language decides the answers' words, as a desktop's language does
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    const czech = /^cs\b/i.test(first);
    byId('boxYes').textContent = czech ? 'Ano' : 'Yes';
    byId('boxNo').textContent = czech ? 'Ne' : 'No';

    // 'playing', 'asking' while a dialog waits, 'over' once the game has ended
    let state = 'playing';
    const timers = new Map(); // number -> { interval, handle }

    function startTimer(number, timer) {
        timer.handle = setInterval(() => Module._zrout_tick(number), timer.interval);
    }
    function stopTimer(timer) {
        clearInterval(timer.handle);
        timer.handle = undefined;
    }

    function move(button) {
        if (state === 'playing')
            Module._zrout_click(button);
    }

    for (const button of Object.values(moves))
        byId('Button' + button).addEventListener('click', () => move(button));
    // a, d, w and s click their buttons from anywhere on the page, in either case, with Alt or
    // without, as often as the keyboard repeats them
    document.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.metaKey || event.key.length !== 1)
            return;
        const button = moves[event.key.toLowerCase()];
        if (!button)
            return;
        event.preventDefault();
        if (state === 'playing')
            byId('Button' + button).click();
    }, true);

    // A hidden tab's intervals come about once a second: the game waits until it is seen again.
    document.addEventListener('visibilitychange', () => {
        for (const [number, timer] of timers) {
            if (document.hidden && timer.handle !== undefined)
                stopTimer(timer);
            else if (!document.hidden && timer.handle === undefined)
                startTimer(number, timer);
        }
        if (tracing)
            console.debug('zrout.play: page: ' + (document.hidden ? 'hidden' : 'shown'));
    });

    byId('newGame').addEventListener('click', () => {
        over.hidden = true;
        playfield.inert = false;
        state = 'playing';
        Module._zrout_new_game();
        byId('Button1').focus();
    });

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
        const scale = Math.min(1, view.clientWidth / 466, view.clientHeight / 312);
        document.documentElement.style.setProperty('--scale', String(scale));
    }
    addEventListener('resize', fit);
    fit();
    byId('Button1').focus();

    return {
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
        timer(number, interval, enabled) {
            let timer = timers.get(number);
            if (!timer)
                timers.set(number, timer = { interval, handle: undefined });
            stopTimer(timer);
            if (enabled && !document.hidden)
                startTimer(number, timer);
            if (!enabled)
                timers.delete(number);
        },
        ask(text, question) {
            byId('boxTitle').textContent = question ? (czech ? 'Potvrzení' : 'Confirm') : 'zrout';
            byId('boxText').textContent = text;
            byId('boxIcon').style.display = question ? '' : 'none';
            byId('boxYes').hidden = byId('boxNo').hidden = !question;
            byId('boxOk').hidden = question;
            state = 'asking';
            // A button's answer is taken as it is given, and the dialog closed then, not when its
            // close event comes a task later: a key typed in between goes to the new game.
            // Escape (the dialog's cancel) is left to the browser, which closes the dialog
            // itself; its answer comes with the close event, so that the next question does not
            // open before the browser has closed this one.
            return new Promise((resolve) => {
                let cancelled = false;
                const answer = (yes) => {
                    if (state !== 'asking')
                        return;
                    state = 'playing';
                    resolve(yes ? 1 : 0);
                };
                box.querySelector('form').onsubmit = (event) => {
                    event.preventDefault();
                    box.close();
                    answer(event.submitter && event.submitter.value === 'yes');
                };
                box.oncancel = () => { cancelled = true; };
                // (the close event of an earlier dialog closed by its button comes here too)
                box.onclose = () => { if (cancelled) answer(false); };
                box.showModal();
                (question ? byId('boxYes') : byId('boxOk')).focus();
            });
        },
        end() {
            state = 'over';
            playfield.inert = true;
            over.hidden = false;
            byId('newGame').focus();
        },
        trace(line) {
            if (tracing)
                console.debug('zrout.play: ' + line);
        },
    };
})();
