'use strict';
// The bare page the game's page is measured against: the game's own index.html and style with
// this script in place of the page's script and none for the rules. It does the game's visible
// work in plain DOM: the mouth turns every 200 ms, the two "x" buttons wander every 150 ms as
// far as a chaser steps, and a, d, w and s move the "<" 5 px. With ?waiting its question is open
// over it and the "x" buttons stand still, as the game's do under its question.
(() => {
    const byId = (id) => document.getElementById(id);
    const player = byId('zrout');
    const moves = { a: [-5, 0, '-', '<'], d: [5, 0, '-', '>'], w: [0, -5, 'l', '^'],
                    s: [0, 5, 'l', 'v'] };
    let mouth = moves.d;
    let place = [200, 150];
    const waiting = new URLSearchParams(location.search).has('waiting');

    function move(letter) {
        mouth = moves[letter];
        place = [place[0] + mouth[0], place[1] + mouth[1]];
        player.style.left = place[0] + 'px';
        player.style.top = place[1] + 'px';
    }
    for (const [letter, button] of [['a', 1], ['d', 2], ['w', 3], ['s', 4]])
        byId('Button' + button).addEventListener('click', () => move(letter));
    document.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.metaKey || event.key.length !== 1)
            return;
        const letter = event.key.toLowerCase();
        if (!moves[letter])
            return;
        event.preventDefault();
        byId({ a: 'Button1', d: 'Button2', w: 'Button3', s: 'Button4' }[letter]).click();
    }, true);
    move('d');

    setInterval(() => {
        player.textContent = player.textContent === mouth[2] ? mouth[3] : mouth[2];
    }, 200);
    for (const id of ['stihac', 'stihac1']) {
        const chaser = byId(id);
        let at = [100, 100];
        setInterval(() => {
            if (waiting)
                return;
            at = at.map((v) => Math.min(400, Math.max(20, v + Math.floor(Math.random() * 19) - 9)));
            chaser.style.left = at[0] + 'px';
            chaser.style.top = at[1] + 'px';
        }, 150);
    }
    // the game's question, which the benchmark opens and closes as often as the game asks
    byId('boxTitle').textContent = 'Confirm';
    byId('boxText').textContent = 'Dostali tě, ještě jednou?';
    byId('boxYes').textContent = 'Yes';
    byId('boxNo').textContent = 'No';
    byId('boxOk').hidden = true;
    if (waiting)
        byId('box').showModal();
    performance.mark('zrout-ready');
})();
