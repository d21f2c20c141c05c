// The page's half of the module: listeners that only queue input events for the one loop, the
// wait on that queue, and the DOM and canvas calls through which the C++ view shows the window.
// Event, key and timer numbers are those of PageEvents.h; controls are numbered as TControlId.
mergeInto(LibraryManager.library, {
  $P: {
    q: [], // queued events: [type, a, b, c, d, text]
    w: null, // resumes the loop while it waits for an event
    e: null, // the event last taken, for its text
    el: [], // the controls by number
    cv: null, // the grid's canvas
    cx: null,
    t: {}, // running timers by number
    ac: null, // the audio context of the beep
    kb: true, // the next focus comes from the keyboard, not a press
    tabs: [], // the controls that take the focus, in tab order
    wr: [], // the writes each spin box has made to its editor
    cu: 0, // whether undo and redo can act, and the code of the board shown, as the loop
    cr: 0, // last told after a handler
    code: '',
    // A spin box's field or the help text, whose keys, clipboard and menu are the editor's.
    txt: function (n) { return /^(INPUT|TEXTAREA)$/.test(n.tagName); },
    // Queues a text to open as a board code; from the address when a is 1.
    open: function (t, a) { P.push([21, a | 0, 0, 0, 0, t]); },
    // Queues an event and wakes the loop if it waits. Repeated moves and ticks merge, as a
    // window system merges them.
    push: function (e) {
      var l = P.q[P.q.length - 1];
      if (l && l[0] == e[0] && (e[0] == 3 || e[0] == 13) && l[1] == e[1]) P.q[P.q.length - 1] = e;
      else P.q.push(e);
      var w = P.w;
      if (w) { P.w = null; w(); }
    },
    // A pointer's place in the grid's client area, in layout pixels whatever the board's
    // scale and pixel ratio.
    at: function (ev) {
      var r = P.cv.getBoundingClientRect();
      return [P.un(ev.clientX - r.left, r.width, P.gw), P.un(ev.clientY - r.top, r.height, P.gh)];
    },
    // A CSS pixel's offset on the canvas back in layout pixels: on the phone's layout, through
    // the cells and lines of the backing store, so that a line's pixels stay the line's.
    un: function (x, size, g) {
      var t = P.W + P.kx, d = x * P.cv.width / size, q = Math.floor(d / t);
      return P.W ? q * P.p + Math.min(Math.floor((d - q * t) * (P.p - 1) / P.W), P.p - 1) : Math.floor(x * g / size);
    },
    // The canvas's backing store, in whole pixels, so that the board is as sharp as the text
    // beside it and each of its pixels is one of the screen's. In the window it is the
    // canvas's layout size times the device pixel ratio. On the phone's layout the page gives
    // the grid's box the room and the board grows into it: each cell a whole number of CSS
    // pixels, P.W device pixels, and each line one CSS pixel, P.kx device pixels, as near as
    // whole device pixels go.
    // At a fractional ratio the canvas is moved by less than a pixel so that it starts on a
    // device pixel. Resizing clears it.
    back: function () {
      var v = P.cv, s = v.style, r = devicePixelRatio || 1, n = P.n || 1, l = Math.max(1, Math.round(r));
      // No layout is forced for the window's canvas.
      var W = P.W = Module.phone.matches && Math.round(r * Math.max(1, Math.floor(((P.cw = P.g.clientWidth) - n + 1) / n)));
      v.width = W ? n * W + (n - 1) * l : Math.max(Math.round(P.gw * r), 0);
      v.height = W ? v.width : Math.max(Math.round(P.gh * r), 0);
      P.kx = W ? l : P.gw ? v.width / P.gw : r;
      P.ky = W ? l : P.gh ? v.height / P.gh : r;
      s.width = v.width / r + 'px'; s.height = v.height / r + 'px';
      s.transform = '';
      // Centred in the phone's box on whole CSS pixels, where Chromium places a canvas; the
      // cells a screen reader finds cover the cells shown.
      s.margin = W ? Math.floor((P.g.clientWidth - v.width / r) / 2) + 'px' : '';
      P.g.lastChild.style.zoom = W ? v.width / r / P.gw : '';
      // At a whole ratio the canvas starts on a whole CSS pixel already.
      if (r % 1 == 0) return;
      var q = r % 1 ? r : 1, b = v.getBoundingClientRect(), sx = Math.round(b.left * q) / q - b.left, sy = Math.round(b.top * q) / q - b.top;
      if (sx || sy) s.transform = 'translate(' + sx + 'px,' + sy + 'px)';
    },
    // A change of the ratio (zoom, another screen) or of the board's room sizes the backing
    // store anew and has the board drawn again.
    rescale: function () { P.back(); P.push([22]); },
    watch: function () {
      P.on(matchMedia('(resolution: ' + devicePixelRatio + 'dppx)'), 'change', function () {
        P.rescale(); P.watch();
      }, { once: true });
    },
    // A layout pixel's edge in the backing store, on a whole device pixel, so that cells and
    // lines keep sharp edges at every ratio. Where the pixel ratio is below 1, a rectangle that
    // starts after a one-pixel line keeps that line's device pixel clear of it. On the phone's
    // layout a cell's pixels spread over its P.W device pixels and a line's over k.
    d: function (v, a, k) {
      var p = P.p, q = Math.floor(v / p), d = Math.round(v * k);
      return P.W ? q * (P.W + k) + Math.round((v - q * p) * P.W / (p - 1)) : a && v > 0 ? Math.max(d, Math.round((v - 1) * k) + 1) : d;
    },
    dx: function (v, a) { return P.d(v, a, P.kx); },
    dy: function (v, a) { return P.d(v, a, P.ky); },
    s: function (p) { return UTF8ToString(p).replace(/\r/g, '\n'); },
    c: function (c) { return '#' + (c | 0x1000000).toString(16).slice(1); },
    on: function (n, t, f, o) { n.addEventListener(t, f, o); },
    key: { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, Home: 5, End: 6, PageUp: 7, PageDown: 8 },
  },

  // The window, which the page holds already placed, with its colours, font and caption:
  // the message box and the listeners of the whole window.
  PageWindow__deps: ['$P'],
  PageWindow: function () {
    P.el[14] = document.getElementById('Form1');
    var m = P.el[15] = document.getElementById('Msg');
    P.on(m.querySelector('button'), 'click', function () { m.close(); });
    P.on(m, 'close', function () { P.push([17]); });
    // The Tab chain runs round from its last control to its first, and back.
    P.on(document, 'keydown', function (ev) {
      var t = P.tabs, i = t.indexOf(document.activeElement);
      if (ev.key != 'Tab' || i != (ev.shiftKey ? 0 : t.length - 1)) return;
      ev.preventDefault();
      t[ev.shiftKey ? t.length - 1 : 0].focus();
    });
    // Wheel notches over any control go to the grid while it has the focus.
    P.on(document, 'wheel', function (ev) {
      if (!P.g || document.activeElement != P.g) return;
      ev.preventDefault();
      // 100 pixels or 3 lines make a notch of 120, as Chromium reports one.
      var y = -ev.deltaY * [1.2, 40, 120][ev.deltaMode];
      P.push([6, Math.round(y)]);
    }, { passive: false });
  },

  // Binds a control of the page's markup, which holds it at its place with its font, colours,
  // texts and names, and hooks its listeners by its kind. Controls are bound in tab order.
  PageBind__deps: ['$P'],
  PageBind: function (i, kind, name, tab) {
    var n = P.el[i] = document.getElementById(UTF8ToString(name)), on = P.on;
    var t = n.querySelector('input') || n;
    if (tab >= 0) P.tabs.push(t);
    if (kind == 2) P.ls = n;
    if (kind == 3) on(n, 'click', function () { P.push([1, i]); });
    if (kind == 1) {
      // The grid: presses, moves and releases with the pointer captured, keys, focus.
      P.g = n;
      P.cv = n.querySelector('canvas');
      P.cx = P.cv.getContext('2d');
      // The markup gives the grid's client size; the game fits it to its cells.
      P.gw = P.cv.width; P.gh = P.cv.height;
      P.watch();
      P.on(window, 'resize', P.rescale);
      // On the phone's layout the box's room follows the page's flow, a scroll bar's too.
      new ResizeObserver(function () { if (P.W && n.clientWidth != P.cw) P.rescale(); }).observe(n);
      // A mouse press comes as mousedown, whose click count is the system's: every second
      // press of a run is the second press of a double click. A pen or a finger presses once.
      var press = function (ev, second) {
        ev.preventDefault();
        n.focus({ preventScroll: true });
        var p = P.at(ev);
        P.push([2, p[0], p[1], ev.button, second]);
      };
      on(n, 'pointerdown', function (ev) {
        n.setPointerCapture(ev.pointerId);
        if (ev.pointerType != 'mouse') press(ev, 0);
      });
      on(n, 'mousedown', function (ev) { press(ev, ev.detail > 1 && ev.detail % 2 == 0); });
      on(n, 'pointermove', function (ev) { var p = P.at(ev); P.push([3, p[0], p[1]]); });
      var up = function (ev) { var p = P.at(ev); P.push([4, p[0], p[1], ev.button]); };
      on(n, 'pointerup', up);
      on(n, 'pointercancel', up);
      on(n, 'keydown', function (ev) {
        var k = P.key[ev.key];
        if (k && !ev.altKey && !ev.metaKey) { ev.preventDefault(); P.push([5, k, ev.ctrlKey]); }
      });
      on(n, 'focus', function () { P.push([18, 1]); });
      // The page may have focused it already, as the window first showed.
      if (document.activeElement == n) P.push([18, 1]);
      on(n, 'blur', function () { P.push([18, 0]); });
    }
    if (kind == 5) {
      // A spin box: typed text goes to the box's rules before it enters; every other edit is
      // reported once the editor has made it.
      on(t, 'beforeinput', function (ev) {
        if (ev.inputType == 'insertText') { ev.preventDefault(); P.push([7, i, 0, 0, 0, ev.data]); }
      });
      // The box's own writes are counted: an edit made before the latest of them was
      // overwritten by it, whatever its queued event says.
      on(t, 'input', function () { P.push([8, i, P.wr[i] | 0, 0, 0, t.value]); });
      on(t, 'keydown', function (ev) {
        var k = { ArrowUp: 1, ArrowDown: 2, Enter: 3 }[ev.key], m = ev.ctrlKey || ev.altKey || ev.metaKey || ev.shiftKey;
        // The box uses up Enter, and the arrows held alone; the editor has the rest.
        if (k == 3 || (k && !m)) ev.preventDefault();
        if (k) P.push([10, i, k, m]);
      });
      on(t, 'focus', function () { P.push([14, i, P.kb]); P.kb = true; });
      on(t, 'blur', function () { P.push([15, i, !document.hasFocus()]); });
      // A press focuses the box, if at all, before the next task. A finger's tap selects the
      // whole text, as entering by the keyboard does, so that digits typed next replace it;
      // on a box whose text is all selected already it places the caret, as a click does.
      var all;
      on(t, 'pointerdown', function (ev) {
        P.kb = false; setTimeout(function () { P.kb = true; });
        all = ev.pointerType != 'touch' || document.activeElement == t && t.selectionStart == 0 && t.selectionEnd == t.value.length;
      });
      on(t, 'click', function () { if (!all) P.push([14, i, 1]); });
      // Its buttons: a held button is released while the pointer is off it, and pressed again
      // when the pointer comes back over it. Their pressed look (:active in the page's style)
      // also has a finger's tap land on them: Chromium moves a tap to an element near it that
      // answers taps, which would otherwise be the field beside them.
      n.querySelectorAll('span').forEach(function (h, k) {
        var held = false, over = false;
        on(h, 'pointerdown', function (ev) {
          ev.preventDefault();
          h.setPointerCapture(ev.pointerId);
          if (document.activeElement != t) { P.kb = false; t.focus(); }
          if (ev.button == 0) { held = over = true; P.push([11, i, k == 0]); }
        });
        on(h, 'pointermove', function (ev) {
          var r = h.getBoundingClientRect();
          var o = ev.clientX >= r.left && ev.clientX < r.right && ev.clientY >= r.top && ev.clientY < r.bottom;
          if (held && o != over) { over = o; P.push(o ? [11, i, k == 0] : [16, i]); }
        });
        var rel = function () {
          if (held && over) P.push([16, i]);
          held = false;
        };
        on(h, 'pointerup', rel);
        on(h, 'pointercancel', rel);
      });
    }
  },

  // Suspends the loop until an event is queued.
  PageWait__deps: ['$P'],
  PageWait: function () {
    return Asyncify.handleSleep(function (w) { if (P.q.length) w(); else P.w = w; });
  },
  // Takes the oldest queued event into e[0..4]; 0 when none is queued.
  PageNext__deps: ['$P'],
  PageNext: function (e) {
    var v = P.q.shift();
    if (!v) return 0;
    P.e = v;
    for (var i = 0; i < 5; i++) HEAP32[(e >> 2) + i] = v[i] | 0;
    return 1;
  },
  // The text of the event last taken, into buf of cap bytes; its length.
  PageEventText__deps: ['$P'],
  PageEventText: function (buf, cap) { return stringToUTF8(P.e[5] || '', buf, cap); },
  // The module's file name, of which the message box makes its caption.
  PageModuleName: function (buf, cap) {
    return stringToUTF8(wasmBinaryFile.split('/').pop(), buf, cap);
  },

  PageSetText__deps: ['$P'],
  PageSetText: function (i, p) {
    var n = P.el[i], t = P.s(p);
    if (n.tagName == 'TEXTAREA') n.value = t; else n.textContent = t;
  },
  PageSetVisible__deps: ['$P'],
  PageSetVisible: function (i, v) { P.el[i].hidden = !v; },

  PageListClear__deps: ['$P'],
  PageListClear: function () { P.ls.textContent = ''; },
  PageListAdd__deps: ['$P'],
  PageListAdd: function (p) { P.ls.appendChild(new Option(P.s(p))); },
  PageListSelect__deps: ['$P'],
  // Selecting an option of a list box also scrolls it into view.
  PageListSelect: function (i) { P.ls.options[i].selected = true; },

  // The grid's outer size; its canvas is the client area inside the 2-pixel border.
  PageGridSize__deps: ['$P'],
  PageGridSize: function (w, h, b) {
    var g = P.g.style;
    P.gw = Math.max(w - 2 * b, 0); P.gh = Math.max(h - 2 * b, 0);
    g.width = P.gw + 'px'; g.height = P.gh + 'px';
    P.back();
  },
  // Rectangles and discs come in layout pixels; the backing store has device pixels.
  PageFill__deps: ['$P'],
  PageFill: function (x, y, w, h, c) {
    var x0 = P.dx(x, w > 1), y0 = P.dy(y, h > 1);
    P.cx.fillStyle = P.c(c);
    P.cx.fillRect(x0, y0, Math.max(P.dx(x + w) - x0, w > 0), Math.max(P.dy(y + h) - y0, h > 0));
  },
  // A smooth disc filled with the brush inside Rect, outlined by a pen line that touches its
  // sides: the stroke is centred on the outline, half of it inside.
  PageDisc__deps: ['$P'],
  PageDisc: function (x, y, w, h, c, pc, pw) {
    var cx = P.cx, x0 = P.dx(x, 1), y0 = P.dy(y, 1), x1 = P.dx(x + w), y1 = P.dy(y + h);
    var lw = Math.max(1, Math.round(pw * P.kx));
    cx.beginPath();
    cx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(x1 - x0 - lw, 0) / 2, Math.max(y1 - y0 - lw, 0) / 2, 0, 0, 7);
    cx.fillStyle = P.c(c);
    cx.fill();
    cx.lineWidth = lw;
    cx.strokeStyle = P.c(pc);
    cx.stroke();
  },
  // The grid's cells for a screen reader: a table of named cells following the current one.
  PageCells__deps: ['$P'],
  PageCells: function (cols, rows, w, h, line) {
    var t = P.g.querySelector('div');
    // The cells' count and pitch place the phone's board on device pixels.
    P.n = cols; P.p = w + line; P.back();
    t.textContent = '';
    for (var r = 0; r < rows; r++) {
      var row = t.appendChild(document.createElement('div'));
      row.setAttribute('role', 'row');
      for (var c = 0; c < cols; c++) {
        var e = row.appendChild(document.createElement('div'));
        e.setAttribute('role', 'gridcell');
        e.id = 'c' + c + '_' + r;
        e.style.cssText = 'left:' + c * (w + line) + 'px;top:' + r * (h + line) + 'px;width:' + w + 'px;height:' + h + 'px';
      }
    }
  },
  PageCellName: function (c, r, p) {
    var e = document.getElementById('c' + c + '_' + r);
    if (e) e.setAttribute('aria-label', UTF8ToString(p));
  },
  PageCellCurrent__deps: ['$P'],
  PageCellCurrent: function (c, r) { P.g.setAttribute('aria-activedescendant', 'c' + c + '_' + r); },

  // A spin box's editor: the text the box wrote itself, typed text put in at the selection,
  // the text read back, the whole text selected, and the value for a screen reader.
  PageSpinWrite__deps: ['$P'],
  PageSpinWrite: function (i, p) {
    var t = P.el[i].querySelector('input'), s = UTF8ToString(p);
    P.wr[i] = (P.wr[i] | 0) + 1;
    if (t.value != s) t.value = s;
  },
  PageSpinWrites__deps: ['$P'],
  PageSpinWrites: function (i) { return P.wr[i] | 0; },
  PageSpinInsert__deps: ['$P'],
  PageSpinInsert: function (i, p) {
    var t = P.el[i].querySelector('input');
    t.setRangeText(UTF8ToString(p), t.selectionStart, t.selectionEnd, 'end');
  },
  PageSpinText__deps: ['$P'],
  PageSpinText: function (i, buf, cap) { return stringToUTF8(P.el[i].querySelector('input').value, buf, cap); },
  PageSpinSelectAll__deps: ['$P'],
  PageSpinSelectAll: function (i) {
    // select() would also take the focus, which may have moved on since the box was entered.
    var t = P.el[i].querySelector('input');
    if (document.activeElement == t) t.setSelectionRange(0, t.value.length);
  },
  PageSpinValue__deps: ['$P'],
  PageSpinValue: function (i, v, min, max) {
    var t = P.el[i].querySelector('input');
    t.setAttribute('aria-valuenow', v);
    t.setAttribute('aria-valuemin', min);
    t.setAttribute('aria-valuemax', max);
  },
  // The system's default beep: a short, quiet tone.
  PageBeep__deps: ['$P'],
  PageBeep: function () {
    try {
      var a = P.ac || (P.ac = new AudioContext()), o = a.createOscillator(), g = a.createGain();
      g.gain.value = 0.1;
      o.connect(g).connect(a.destination);
      o.start();
      o.stop(a.currentTime + 0.08);
    } catch (e) {}
  },

  // Starts (ms > 0) or stops a timer, whose ticks are queued as events.
  PageTimer__deps: ['$P'],
  PageTimer: function (i, ms, once) {
    clearInterval(P.t[i]);
    clearTimeout(P.t[i]);
    if (ms > 0) P.t[i] = (once ? setTimeout : setInterval)(function () { P.push([13, i]); }, ms);
  },
  // The wait cursor over the whole page, or each element's own again.
  PageCursor: function (wait) { document.documentElement.classList.toggle('wait', !!wait); },
  PageFocus__deps: ['$P'],
  PageFocus: function (i) {
    // Focusing lays the page out; a control that has the focus already needs none of it.
    var e = P.el[i].querySelector('input') || P.el[i];
    if (document.activeElement != e) e.focus();
  },
  // The context menu, the keys of undo and redo, the clipboard and the address. A text
  // field's or the help text's own keys, clipboard and menu stay the browser's; while the
  // message box is open the window takes none of them.
  PageMenu__deps: ['$P'],
  PageMenu: function () {
    var d = document, m = d.getElementById('Menu'), on = P.on, it = m.children, cb = navigator.clipboard, back;
    var mac = /mac/i.test(navigator.platform + ((navigator.userAgentData || {}).platform || ''));
    // The markup shows Ctrl; on macOS the command key does what Ctrl does elsewhere.
    if (mac) [].forEach.call(it, function (e, i) {
      e.setAttribute('aria-keyshortcuts', 'Meta+' + 'ZYCV'[i]);
      e.lastChild.textContent = '\u2318' + 'ZYCV'[i];
    });
    // Closes the menu, giving the focus back to where it was when asked to.
    var close = function (b) {
      if (m.hidden) return;
      m.hidden = true;
      if (b) back.focus({ preventScroll: true });
    };
    // Opens at a point of the viewport, kept inside the window, with the first entry focused.
    var show = function (x, y) {
      close(1);
      back = d.activeElement;
      [P.cu, P.cr, 1, cb && cb.readText].forEach(function (can, i) { it[i].setAttribute('aria-disabled', !can); });
      m.hidden = false;
      var f = P.el[14], r = f.getBoundingClientRect(), k = r.width / f.offsetWidth, s = m.style;
      s.left = Math.max(0, Math.min((x - r.left) / k, f.offsetWidth - m.offsetWidth)) + 'px';
      s.top = Math.max(0, Math.min((y - r.top) / k, f.offsetHeight - m.offsetHeight)) + 'px';
      it[0].focus();
    };
    // Undo, redo, copy the board, or open the clipboard's, whose reading may be refused: then
    // nothing happens.
    var act = function (e) {
      var i = [].indexOf.call(it, e);
      if (i < 0 || e.getAttribute('aria-disabled') == 'true') return;
      close(1);
      if (i < 2) P.push([19 + i]);
      else if (i < 3) { P.cp = 1; d.execCommand('copy'); P.cp = 0; }
      else try { cb.readText().then(P.open, function () {}); } catch (e) {}
    };
    var item = function (ev) { return ev.target.closest('[role=menuitem]'); };
    on(m, 'click', function (ev) { act(item(ev)); });
    on(m, 'pointermove', function (ev) { var e = item(ev); if (e) e.focus(); });
    on(m, 'focusout', function (ev) { if (!m.contains(ev.relatedTarget)) close(); });
    on(d, 'pointerdown', function (ev) { if (!m.contains(ev.target)) close(1); }, true);
    on(m, 'keydown', function (ev) {
      var k = ev.key, i = [].indexOf.call(it, d.activeElement), n = { ArrowDown: i + 1, ArrowUp: i + 3, Home: 0, End: 3 }[k];
      if (n != null) it[n % 4].focus();
      else if (k == 'Enter' || k == ' ') act(it[i]);
      else if (k == 'Escape' || k == 'Tab') close(1);
      else return;
      ev.preventDefault();
    });
    on(d, 'contextmenu', function (ev) {
      var t = ev.target;
      if (m.contains(t)) ev.preventDefault();
      else if (!P.txt(t) && P.el[14].contains(t) && !P.el[15].open) { ev.preventDefault(); show(ev.clientX, ev.clientY); }
    });
    on(d, 'keydown', function (ev) {
      var k = ev.key, a = d.activeElement;
      if (!m.hidden || P.el[15].open || P.txt(a)) return;
      // The letter as typed, or the key at its place where the layout types no Latin letter.
      var l = (/^[a-z]$/i.test(k) ? k : ev.code.slice(3)).toLowerCase();
      if ((mac ? ev.metaKey && !ev.ctrlKey : ev.ctrlKey && !ev.metaKey) && !ev.altKey && (l == 'z' || l == 'y')) {
        ev.preventDefault();
        P.push([l == 'y' || ev.shiftKey ? 20 : 19]);
      } else if (k == 'ContextMenu' || k == 'F10' && ev.shiftKey) {
        // The menu key opens the menu at the focused control; on the grid, at its current cell.
        ev.preventDefault();
        if (a == P.g) a = d.getElementById(a.getAttribute('aria-activedescendant')) || a;
        var r = a.getBoundingClientRect();
        show(r.left + r.width / 2, r.top + r.height / 2);
      }
    });
    // Copying with no text selected copies the board: the page's address with the board's
    // code after a '#', a link that opens it. Pasting a code, or such a link, opens its board.
    on(d, 'copy', function (ev) {
      var a = d.activeElement;
      if (P.cp || !(P.el[15].open || getSelection().toString() || P.txt(a) && a.selectionStart != a.selectionEnd)) {
        ev.preventDefault();
        ev.clipboardData.setData('text/plain', location.href.split('#')[0] + '#' + P.code);
      }
    });
    on(d, 'paste', function (ev) {
      if (!P.el[15].open && !P.txt(d.activeElement)) { ev.preventDefault(); P.open(ev.clipboardData.getData('text/plain')); }
    });
    // A code in the address opens its board, at load and whenever the address's code changes.
    var address = function () {
      var h = location.hash.slice(1);
      try { h = decodeURIComponent(h); } catch (e) {}
      if (h) P.open(h, 1);
    };
    on(window, 'hashchange', address);
    address();
  },
  PageGameState__deps: ['$P'],
  PageGameState: function (u, r, p) { P.cu = u; P.cr = r; P.code = UTF8ToString(p); },
  PageDropAddressCode: function () {
    try { history.replaceState(history.state, '', location.href.split('#')[0]); } catch (e) {}
  },
  // The tab's kept game, and its text read back (its length; -1 when there is none). Where
  // storage is refused the page plays on without it.
  PageKeep: function (p) { try { sessionStorage.setItem('obverso-game', UTF8ToString(p)); } catch (e) {} },
  PageKept: function (buf, cap) {
    try { var s = sessionStorage.getItem('obverso-game'); } catch (e) {}
    return s == null ? -1 : stringToUTF8(s, buf, cap);
  },

  PageMessage__deps: ['$P'],
  PageMessage: function (caption, text) {
    var m = P.el[15];
    m.querySelector('h2').textContent = P.s(caption);
    m.querySelector('p').textContent = P.s(text);
    m.showModal();
    m.querySelector('button').focus();
  },
});
