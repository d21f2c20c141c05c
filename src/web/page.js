// The page's half of the module: listeners that only queue input events for the one loop, the
// wait on that queue, and the DOM and canvas calls through which the C++ view shows the window.
// Events, keys and timers are named as in PageEvents.h (Event.OpenCode), controls and their
// kinds as in the controls' table (Control.NewBoardBtn, Kind.Grid); the build folds each name
// into its number. Only function bodies name them: $P's data is read when the module is built.
mergeInto(LibraryManager.library, {
  $P: {
    queue: [], // queued events: [type, a, b, c, d, text]
    resume: null, // resumes the loop while it waits for an event
    lastEvent: null, // the event last taken, for its text
    controlList: [], // the controls by number
    formNode: null, // the window
    msgBox: null, // the message box
    gridCanvas: null,
    gridContext: null,
    timers: {}, // running timers by number
    audio: null, // the audio context of the beep
    keyboardFocus: true, // the next focus comes from the keyboard, not a press
    tabOrder: [], // the controls that take the focus, in tab order
    spinWrites: [], // the writes each spin box has made to its editor
    canUndo: 0, // whether undo and redo can act, and the code of the board shown, as the loop
    canRedo: 0, // last told after a handler
    boardCode: '',
    // A spin box's field or the help text, whose keys, clipboard and menu are the editor's.
    isTextField: function (node) { return /^(INPUT|TEXTAREA)$/.test(node.tagName); },
    // Queues a text to open as a board code; fromAddress is 1 when it comes from the address.
    openCode: function (text, fromAddress) { P.queueEvent([Event.OpenCode, fromAddress | 0, 0, 0, 0, text]); },
    // Queues an event and wakes the loop if it waits. Repeated moves and ticks merge, as a
    // window system merges them.
    queueEvent: function (event) {
      var last = P.queue[P.queue.length - 1];
      if (last && last[0] == event[0] && (event[0] == Event.GridMove || event[0] == Event.TimerTick) && last[1] == event[1]) P.queue[P.queue.length - 1] = event;
      else P.queue.push(event);
      var resume = P.resume;
      if (resume) { P.resume = null; resume(); }
    },
    // A pointer's place in the grid's client area, in layout pixels whatever the board's
    // scale and pixel ratio.
    gridPoint: function (ev) {
      var rect = P.gridCanvas.getBoundingClientRect();
      return [P.toLayout(ev.clientX - rect.left, rect.width, P.gridWidth), P.toLayout(ev.clientY - rect.top, rect.height, P.gridHeight)];
    },
    // A CSS pixel's offset on the canvas back in layout pixels: on the phone's layout, through
    // the cells and lines of the backing store, so that a line's pixels stay the line's.
    toLayout: function (offset, size, layoutSize) {
      var period = P.phoneCell + P.pixelsX, device = offset * P.gridCanvas.width / size, index = Math.floor(device / period);
      return P.phoneCell ? index * P.cellPitch + Math.min(Math.floor((device - index * period) * (P.cellPitch - 1) / P.phoneCell), P.cellPitch - 1) : Math.floor(offset * layoutSize / size);
    },
    // The canvas's backing store, in whole pixels, so that the board is as sharp as the text
    // beside it and each of its pixels is one of the screen's. In the window it is the
    // canvas's layout size times the device pixel ratio. On the phone's layout the page gives
    // the grid's box the room and the board grows into it: each cell a whole number of CSS
    // pixels, P.phoneCell device pixels, and each line one CSS pixel, P.pixelsX device pixels,
    // as near as whole device pixels go.
    // At a fractional ratio the canvas is moved by less than a pixel so that it starts on a
    // device pixel. Resizing clears it.
    sizeBacking: function () {
      var canvas = P.gridCanvas, style = canvas.style, ratio = devicePixelRatio || 1, count = P.cellCount || 1, line = Math.max(1, Math.round(ratio));
      // The box at the window's size; on the phone's layout the stylesheet gives it its room
      // instead, read here, and the box then holds the board and nothing beside it. No
      // layout is forced for the window's canvas.
      var box = P.gridBox.style;
      box.width = P.gridWidth + 'px';
      if (box.getPropertyPriority('height')) box.height = P.gridHeight + 'px';
      // The cell's side in CSS pixels is the phone's layout's rule (PhoneLayout::CellSide).
      var cell = P.phoneCell = Module.phone.matches && (P.formWidth = P.formNode.clientWidth) && Math.round(ratio * _PageCellSide(P.gridBox.offsetWidth, count));
      canvas.width = cell ? count * cell + (count - 1) * line : Math.max(Math.round(P.gridWidth * ratio), 0);
      canvas.height = cell ? canvas.width : Math.max(Math.round(P.gridHeight * ratio), 0);
      P.pixelsX = cell ? line : P.gridWidth ? canvas.width / P.gridWidth : ratio;
      P.pixelsY = cell ? line : P.gridHeight ? canvas.height / P.gridHeight : ratio;
      style.width = canvas.width / ratio + 'px'; style.height = canvas.height / ratio + 'px';
      style.transform = '';
      if (cell) box.setProperty('width', style.width, 'important');
      // Its ratio makes the box square; where the engine's ratio leaves the frame out of a box
      // placed fixed (WebKit's, the phone turned), the box is given its height.
      if (cell && P.gridBox.offsetHeight != P.gridBox.offsetWidth) box.setProperty('height', style.height, 'important');
      // The cells a screen reader finds cover the cells shown.
      P.gridBox.lastChild.style.zoom = cell ? canvas.width / ratio / P.gridWidth : '';
      // At a whole ratio the canvas starts on a whole CSS pixel already.
      if (ratio % 1 == 0) return;
      var scale = ratio % 1 ? ratio : 1, box = canvas.getBoundingClientRect(), sx = Math.round(box.left * scale) / scale - box.left, sy = Math.round(box.top * scale) / scale - box.top;
      if (sx || sy) style.transform = 'translate(' + sx + 'px,' + sy + 'px)';
    },
    // A change of the ratio (zoom, another screen) or of the board's room sizes the backing
    // store anew and has the board drawn again, whichever event brings it: a resize, the box's
    // observer or the query of the ratio. That query is made anew for the ratio of each change,
    // since Chromium may bring a new ratio by a resize alone and never tell the old query.
    rescale: function () { P.watchRatio(); P.sizeBacking(); P.queueEvent([Event.Rescaled]); },
    watchRatio: function () {
      var query = P.ratioQuery;
      if (query) query.removeEventListener('change', P.rescale);
      P.listen(P.ratioQuery = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)'), 'change', P.rescale);
    },
    // A layout pixel's edge in the backing store, on a whole device pixel, so that cells and
    // lines keep sharp edges at every ratio. Where the pixel ratio is below 1, a rectangle that
    // starts after a one-pixel line keeps that line's device pixel clear of it. On the phone's
    // layout a cell's pixels spread over its P.phoneCell device pixels and a line's over scale.
    toDevice: function (edge, afterLine, scale) {
      var pitch = P.cellPitch, index = Math.floor(edge / pitch), device = Math.round(edge * scale);
      return P.phoneCell ? index * (P.phoneCell + scale) + Math.round((edge - index * pitch) * P.phoneCell / (pitch - 1)) : afterLine && edge > 0 ? Math.max(device, Math.round((edge - 1) * scale) + 1) : device;
    },
    deviceX: function (edge, afterLine) { return P.toDevice(edge, afterLine, P.pixelsX); },
    deviceY: function (edge, afterLine) { return P.toDevice(edge, afterLine, P.pixelsY); },
    textOf: function (p) { return UTF8ToString(p).replace(/\r/g, '\n'); },
    cssColour: function (rgb) { return '#' + (rgb | 0x1000000).toString(16).slice(1); },
    listen: function (target, type, handler, options) { target.addEventListener(type, handler, options); },
  },

  // The window, which the page holds already placed, with its colours, font and caption:
  // the message box and the listeners of the whole window.
  PageWindow__deps: ['$P'],
  PageWindow: function () {
    P.formNode = document.getElementById('Form1');
    // A page in another language than the markup's hides the window until its texts are in
    // that language; here at the latest, in the task of the set-up, before any frame shows it.
    document.documentElement.classList.remove('tr');
    var box = P.msgBox = document.getElementById('Msg');
    P.listen(box.querySelector('button'), 'click', function () { box.close(); });
    P.listen(box, 'close', function () { P.queueEvent([Event.DialogClosed]); });
    // The help text keeps the window's lines there, and flows as paragraphs on the layout for
    // a finger, unless the player has edited it.
    var help = document.getElementById('Memo1'), lines = help.value, flowed = lines.replace(/([^\n]) *\n(?=[^\n])/g, '$1 ');
    var flow = function () { if (help.value == lines || help.value == flowed) help.value = Module.phone.matches ? flowed : lines; };
    P.listen(Module.phone, 'change', flow);
    flow();
    // The Tab chain runs round from its last control to its first, and back.
    P.listen(document, 'keydown', function (ev) {
      var order = P.tabOrder, i = order.indexOf(document.activeElement);
      if (ev.key != 'Tab' || i != (ev.shiftKey ? 0 : order.length - 1)) return;
      ev.preventDefault();
      order[ev.shiftKey ? order.length - 1 : 0].focus();
    });
    // Wheel notches over any control go to the grid while it has the focus.
    P.listen(document, 'wheel', function (ev) {
      if (!P.gridBox || document.activeElement != P.gridBox) return;
      ev.preventDefault();
      // 100 pixels or 3 lines make a notch of 120, as Chromium reports one.
      var notches = -ev.deltaY * [1.2, 40, 120][ev.deltaMode];
      P.queueEvent([Event.Wheel, Math.round(notches)]);
    }, { passive: false });
    // The help box is as high as its text on the phone's layout (field-sizing in its style);
    // where the engine cannot size a text box to its text, its least height is set here.
    if (!CSS.supports('field-sizing', 'content')) {
      var memo = document.getElementById('Memo1'), fit = function () {
        var style = memo.style;
        style.minHeight = '';
        if (!Module.phone.matches) return;
        var shown = memo.offsetHeight, wanted = memo.scrollHeight + shown - memo.clientHeight;
        if (wanted > shown) style.minHeight = parseFloat(getComputedStyle(memo).height) + wanted - shown + 'px';
      };
      fit();
      P.listen(window, 'resize', fit);
      P.listen(memo, 'input', fit);
    }
  },

  // Binds a control of the page's markup, which holds it at its place with its font, colours,
  // texts and names, and hooks its listeners by its kind. Controls are bound in tab order.
  PageBind__deps: ['$P'],
  PageBind: function (i, kind, name, tab) {
    var node = P.controlList[i] = document.getElementById(UTF8ToString(name)), on = P.listen;
    var field = node.querySelector('input') || node;
    if (tab >= 0) P.tabOrder.push(field);
    if (kind == Kind.ListBox) P.listBox = node;
    if (kind == Kind.Button) on(node, 'click', function () { P.queueEvent([Event.ButtonClick, i]); });
    if (kind == Kind.Grid) {
      // The grid: presses, moves and releases with the pointer captured, keys, focus.
      P.gridBox = node;
      P.gridCanvas = node.querySelector('canvas');
      P.gridContext = P.gridCanvas.getContext('2d');
      // The markup gives the grid's client size; the game fits it to its cells.
      P.gridWidth = P.gridCanvas.width; P.gridHeight = P.gridCanvas.height;
      P.watchRatio();
      P.listen(window, 'resize', P.rescale);
      // On the phone's layout the box's room follows the window's width, which a scroll bar
      // changes too; the box itself holds the board.
      var form = P.formNode;
      new ResizeObserver(function () { if (P.phoneCell && form.clientWidth != P.formWidth) P.rescale(); }).observe(form);
      // A mouse press comes as mousedown, whose click count is the system's: every second
      // press of a run is the second press of a double click. A pen or a finger presses once.
      var press = function (ev, second) {
        ev.preventDefault();
        node.focus({ preventScroll: true });
        var point = P.gridPoint(ev);
        P.queueEvent([Event.GridPress, point[0], point[1], ev.button, second]);
      };
      // Only the primary button is captured: a pointer whose other button's release went
      // missing keeps no capture of the grid.
      on(node, 'pointerdown', function (ev) {
        if (ev.button == 0) node.setPointerCapture(ev.pointerId);
        if (ev.pointerType != 'mouse') press(ev, 0);
      });
      on(node, 'mousedown', function (ev) { press(ev, ev.detail > 1 && ev.detail % 2 == 0); });
      on(node, 'pointermove', function (ev) { var point = P.gridPoint(ev); P.queueEvent([Event.GridMove, point[0], point[1]]); });
      var up = function (ev) { var point = P.gridPoint(ev); P.queueEvent([Event.GridRelease, point[0], point[1], ev.button]); };
      // A mouse's release comes as mouseup, as its press as mousedown: a pointer whose other
      // button's release went missing, as after a press that opened the context menu, holds
      // its pointerup back until that button is released as well.
      on(node, 'pointerup', function (ev) { if (ev.pointerType != 'mouse') up(ev); });
      on(node, 'mouseup', up);
      on(node, 'pointercancel', up);
      var keys = { ArrowLeft: Key.Left, ArrowRight: Key.Right, ArrowUp: Key.Up, ArrowDown: Key.Down, Home: Key.Home, End: Key.End, PageUp: Key.PageUp, PageDown: Key.PageDown };
      on(node, 'keydown', function (ev) {
        var key = keys[ev.key];
        if (key && !ev.altKey && !ev.metaKey) { ev.preventDefault(); P.queueEvent([Event.GridKey, key, ev.ctrlKey]); }
      });
      on(node, 'focus', function () { P.queueEvent([Event.GridFocus, 1]); });
      // The page may have focused it already, as the window first showed.
      if (document.activeElement == node) P.queueEvent([Event.GridFocus, 1]);
      on(node, 'blur', function () { P.queueEvent([Event.GridFocus, 0]); });
    }
    if (kind == Kind.SpinBox) {
      // A spin box: typed text goes to the box's rules before it enters; every other edit is
      // reported once the editor has made it.
      on(field, 'beforeinput', function (ev) {
        if (ev.inputType == 'insertText') { ev.preventDefault(); P.queueEvent([Event.SpinType, i, 0, 0, 0, ev.data]); }
      });
      // The box's own writes are counted: an edit made before the latest of them was
      // overwritten by it, whatever its queued event says.
      on(field, 'input', function () { P.queueEvent([Event.SpinEdited, i, P.spinWrites[i] | 0, 0, 0, field.value]); });
      on(field, 'keydown', function (ev) {
        var key = { ArrowUp: SpinKey.Up, ArrowDown: SpinKey.Down, Enter: SpinKey.Enter }[ev.key], modified = ev.ctrlKey || ev.altKey || ev.metaKey || ev.shiftKey;
        // The box uses up Enter, and the arrows held alone; the editor has the rest.
        if (key == SpinKey.Enter || (key && !modified)) ev.preventDefault();
        if (key) P.queueEvent([Event.SpinKey, i, key, modified]);
      });
      on(field, 'focus', function () { P.queueEvent([Event.SpinFocusIn, i, P.keyboardFocus]); P.keyboardFocus = true; });
      on(field, 'blur', function () { P.queueEvent([Event.SpinFocusOut, i, !document.hasFocus()]); });
      // A press focuses the box, if at all, before the next task. A finger's tap selects the
      // whole text, as entering by the keyboard does, so that digits typed next replace it;
      // on a box whose text is all selected already it places the caret, as a click does.
      var all;
      on(field, 'pointerdown', function (ev) {
        P.keyboardFocus = false; setTimeout(function () { P.keyboardFocus = true; });
        all = ev.pointerType != 'touch' || document.activeElement == field && field.selectionStart == 0 && field.selectionEnd == field.value.length;
      });
      on(field, 'click', function () { if (!all) P.queueEvent([Event.SpinFocusIn, i, 1]); });
      // Its buttons: a held button is released while the pointer is off it, and pressed again
      // when the pointer comes back over it. Their pressed look (:active in the page's style)
      // also has a finger's tap land on them: Chromium moves a tap to an element near it that
      // answers taps, which would otherwise be the field beside them.
      node.querySelectorAll('span').forEach(function (button, index) {
        var held = false, over = false;
        on(button, 'pointerdown', function (ev) {
          ev.preventDefault();
          button.setPointerCapture(ev.pointerId);
          if (document.activeElement != field) { P.keyboardFocus = false; field.focus(); }
          if (ev.button == 0) { held = over = true; P.queueEvent([Event.SpinPress, i, index == 0]); }
        });
        on(button, 'pointermove', function (ev) {
          var rect = button.getBoundingClientRect();
          var inside = ev.clientX >= rect.left && ev.clientX < rect.right && ev.clientY >= rect.top && ev.clientY < rect.bottom;
          if (held && inside != over) { over = inside; P.queueEvent(inside ? [Event.SpinPress, i, index == 0] : [Event.SpinRelease, i]); }
        });
        var release = function () {
          if (held && over) P.queueEvent([Event.SpinRelease, i]);
          held = false;
        };
        on(button, 'pointerup', release);
        on(button, 'pointercancel', release);
      });
    }
  },

  // Suspends the loop until an event is queued.
  PageWait__deps: ['$P'],
  PageWait: function () {
    return Asyncify.handleSleep(function (resume) { if (P.queue.length) resume(); else P.resume = resume; });
  },
  // Takes the oldest queued event into out[0..4]; 0 when none is queued.
  PageNext__deps: ['$P'],
  PageNext: function (out) {
    var event = P.queue.shift();
    if (!event) return 0;
    P.lastEvent = event;
    for (var i = 0; i < 5; i++) HEAP32[(out >> 2) + i] = event[i] | 0;
    return 1;
  },
  // The text of the event last taken, into buf of cap bytes; its length.
  PageEventText__deps: ['$P'],
  PageEventText: function (buf, cap) { return stringToUTF8(P.lastEvent[5] || '', buf, cap); },
  // The module's file name, of which the message box makes its caption.
  PageModuleName: function (buf, cap) {
    return stringToUTF8(wasmBinaryFile.split('/').pop(), buf, cap);
  },

  PageSetText__deps: ['$P'],
  // A text the control shows already is left alone: the set-up gives the markup's own texts
  // again, and rewriting them would lay the window out anew before its first board.
  PageSetText: function (i, p) {
    var node = P.controlList[i], text = P.textOf(p), key = node.tagName == 'TEXTAREA' ? 'value' : 'textContent';
    if (node[key] != text) node[key] = text;
  },
  PageSetVisible__deps: ['$P'],
  PageSetVisible: function (i, visible) { P.controlList[i].hidden = !visible; },
  // The catalogue fetched for the player's language, which the page's first script holds.
  PageCatalogue: function (buf, cap) {
    var bytes = Module.text && new Uint8Array(Module.text);
    if (!bytes) return -1;
    if (bytes.length <= cap) HEAPU8.set(bytes, buf);
    return bytes.length;
  },

  PageListClear__deps: ['$P'],
  PageListClear: function () { P.listBox.textContent = ''; },
  PageListAdd__deps: ['$P'],
  PageListAdd: function (p) { P.listBox.appendChild(new Option(P.textOf(p))); },
  PageListSelect__deps: ['$P'],
  // Selecting an option of a list box also scrolls it into view.
  PageListSelect: function (i) { P.listBox.options[i].selected = true; },

  // The grid's outer size; its canvas is the client area inside the 2-pixel border.
  PageGridSize__deps: ['$P'],
  PageGridSize: function (width, height, border) {
    var style = P.gridBox.style;
    P.gridWidth = Math.max(width - 2 * border, 0); P.gridHeight = Math.max(height - 2 * border, 0);
    style.width = P.gridWidth + 'px'; style.height = P.gridHeight + 'px';
    P.sizeBacking();
  },
  // Rectangles and discs come in layout pixels; the backing store has device pixels.
  PageFill__deps: ['$P'],
  PageFill: function (x, y, w, h, rgb) {
    var x0 = P.deviceX(x, w > 1), y0 = P.deviceY(y, h > 1);
    P.gridContext.fillStyle = P.cssColour(rgb);
    P.gridContext.fillRect(x0, y0, Math.max(P.deviceX(x + w) - x0, w > 0), Math.max(P.deviceY(y + h) - y0, h > 0));
  },
  // A smooth disc filled with the brush inside Rect, outlined by a pen line that touches its
  // sides: the stroke is centred on the outline, half of it inside.
  PageDisc__deps: ['$P'],
  PageDisc: function (x, y, w, h, rgb, penRgb, penWidth) {
    var context = P.gridContext, x0 = P.deviceX(x, 1), y0 = P.deviceY(y, 1), x1 = P.deviceX(x + w), y1 = P.deviceY(y + h);
    var lineWidth = Math.max(1, Math.round(penWidth * P.pixelsX));
    context.beginPath();
    context.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(x1 - x0 - lineWidth, 0) / 2, Math.max(y1 - y0 - lineWidth, 0) / 2, 0, 0, 7);
    context.fillStyle = P.cssColour(rgb);
    context.fill();
    context.lineWidth = lineWidth;
    context.strokeStyle = P.cssColour(penRgb);
    context.stroke();
  },
  // The grid's cells for a screen reader: a table of named cells following the current one.
  PageCells__deps: ['$P'],
  PageCells: function (cols, rows, w, h, line) {
    var table = P.gridBox.querySelector('div');
    // The cells' count and pitch place the phone's board on device pixels.
    P.cellCount = cols; P.cellPitch = w + line; P.sizeBacking();
    table.textContent = '';
    for (var r = 0; r < rows; r++) {
      var row = table.appendChild(document.createElement('div'));
      row.setAttribute('role', 'row');
      for (var c = 0; c < cols; c++) {
        var cell = row.appendChild(document.createElement('div'));
        cell.setAttribute('role', 'gridcell');
        cell.id = 'c' + c + '_' + r;
        cell.style.cssText = 'left:' + c * (w + line) + 'px;top:' + r * (h + line) + 'px;width:' + w + 'px;height:' + h + 'px';
      }
    }
  },
  PageCellName: function (c, r, p) {
    var cell = document.getElementById('c' + c + '_' + r);
    if (cell) cell.setAttribute('aria-label', UTF8ToString(p));
  },
  PageCellCurrent__deps: ['$P'],
  PageCellCurrent: function (c, r) { P.gridBox.setAttribute('aria-activedescendant', 'c' + c + '_' + r); },

  // A spin box's editor: the text the box wrote itself, typed text put in at the selection,
  // the text read back, the whole text selected, and the value for a screen reader.
  PageSpinWrite__deps: ['$P'],
  PageSpinWrite: function (i, p) {
    var field = P.controlList[i].querySelector('input'), text = UTF8ToString(p);
    P.spinWrites[i] = (P.spinWrites[i] | 0) + 1;
    if (field.value != text) field.value = text;
  },
  PageSpinWrites__deps: ['$P'],
  PageSpinWrites: function (i) { return P.spinWrites[i] | 0; },
  PageSpinInsert__deps: ['$P'],
  PageSpinInsert: function (i, p) {
    var field = P.controlList[i].querySelector('input');
    field.setRangeText(UTF8ToString(p), field.selectionStart, field.selectionEnd, 'end');
  },
  PageSpinText__deps: ['$P'],
  PageSpinText: function (i, buf, cap) { return stringToUTF8(P.controlList[i].querySelector('input').value, buf, cap); },
  PageSpinSelectAll__deps: ['$P'],
  PageSpinSelectAll: function (i) {
    // select() would also take the focus, which may have moved on since the box was entered.
    var field = P.controlList[i].querySelector('input');
    if (document.activeElement == field) field.setSelectionRange(0, field.value.length);
  },
  PageSpinValue__deps: ['$P'],
  PageSpinValue: function (i, value, min, max) {
    var field = P.controlList[i].querySelector('input');
    field.setAttribute('aria-valuenow', value);
    field.setAttribute('aria-valuemin', min);
    field.setAttribute('aria-valuemax', max);
  },
  // The system's default beep: a short, quiet tone.
  PageBeep__deps: ['$P'],
  PageBeep: function () {
    try {
      var audio = P.audio || (P.audio = new AudioContext()), tone = audio.createOscillator(), gain = audio.createGain();
      gain.gain.value = 0.1;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (e) {}
  },

  // Starts (ms > 0) or stops a timer, whose ticks are queued as events.
  PageTimer__deps: ['$P'],
  PageTimer: function (i, ms, once) {
    clearInterval(P.timers[i]);
    clearTimeout(P.timers[i]);
    if (ms > 0) P.timers[i] = (once ? setTimeout : setInterval)(function () { P.queueEvent([Event.TimerTick, i]); }, ms);
  },
  // The wait cursor over the whole page, or each element's own again.
  PageCursor: function (wait) { document.documentElement.classList.toggle('wait', !!wait); },
  PageFocus__deps: ['$P'],
  PageFocus: function (i) {
    // Focusing lays the page out; a control that has the focus already needs none of it.
    var target = P.controlList[i].querySelector('input') || P.controlList[i];
    if (document.activeElement != target) target.focus();
  },
  // The context menu, the keys of undo and redo, the clipboard and the address. A text
  // field's or the help text's own keys, clipboard and menu stay the browser's; while the
  // message box is open the window takes none of them.
  PageMenu__deps: ['$P'],
  PageMenu: function () {
    var doc = document, menu = doc.getElementById('Menu'), on = P.listen, items = menu.children, clipboard = navigator.clipboard, back;
    var mac = /mac/i.test(navigator.platform + ((navigator.userAgentData || {}).platform || ''));
    // The markup shows Ctrl; on macOS the command key does what Ctrl does elsewhere.
    if (mac) [].forEach.call(items, function (item, i) {
      item.setAttribute('aria-keyshortcuts', 'Meta+' + 'ZYCV'[i]);
      item.lastChild.textContent = '\u2318' + 'ZYCV'[i];
    });
    // Closes the menu, giving the focus back to where it was when asked to.
    var close = function (refocus) {
      if (menu.hidden) return;
      menu.hidden = true;
      if (refocus) back.focus({ preventScroll: true });
    };
    // Opens at a point of the viewport, kept inside the window, with the first entry focused.
    var show = function (x, y) {
      close(1);
      back = doc.activeElement;
      [P.canUndo, P.canRedo, 1, clipboard && clipboard.readText].forEach(function (can, i) { items[i].setAttribute('aria-disabled', !can); });
      menu.hidden = false;
      var form = P.formNode, rect = form.getBoundingClientRect(), zoom = rect.width / form.offsetWidth, style = menu.style;
      style.left = Math.max(0, Math.min((x - rect.left) / zoom, form.offsetWidth - menu.offsetWidth)) + 'px';
      style.top = Math.max(0, Math.min((y - rect.top) / zoom, form.offsetHeight - menu.offsetHeight)) + 'px';
      items[0].focus();
    };
    // Undo, redo, copy the board, or open the clipboard's, whose reading may be refused: then
    // nothing happens.
    var act = function (item) {
      var i = [].indexOf.call(items, item);
      if (i < 0 || item.getAttribute('aria-disabled') == 'true') return;
      close(1);
      if (i < 2) P.queueEvent([i ? Event.Redo : Event.Undo]);
      else if (i < 3) { P.copyingBoard = 1; doc.execCommand('copy'); P.copyingBoard = 0; }
      else try { clipboard.readText().then(P.openCode, function () {}); } catch (e) {}
    };
    var itemOf = function (ev) { return ev.target.closest('[role=menuitem]'); };
    on(menu, 'click', function (ev) { act(itemOf(ev)); });
    on(menu, 'pointermove', function (ev) { var item = itemOf(ev); if (item) item.focus(); });
    on(menu, 'focusout', function (ev) { if (!menu.contains(ev.relatedTarget)) close(); });
    on(doc, 'pointerdown', function (ev) { if (!menu.contains(ev.target)) close(1); }, true);
    on(menu, 'keydown', function (ev) {
      var key = ev.key, i = [].indexOf.call(items, doc.activeElement), next = { ArrowDown: i + 1, ArrowUp: i + 3, Home: 0, End: 3 }[key];
      if (next != null) items[next % 4].focus();
      else if (key == 'Enter' || key == ' ') act(items[i]);
      else if (key == 'Escape' || key == 'Tab') close(1);
      else return;
      ev.preventDefault();
    });
    on(doc, 'contextmenu', function (ev) {
      var target = ev.target;
      if (menu.contains(target)) ev.preventDefault();
      else if (!P.isTextField(target) && P.formNode.contains(target) && !P.msgBox.open) { ev.preventDefault(); show(ev.clientX, ev.clientY); }
    });
    on(doc, 'keydown', function (ev) {
      var key = ev.key, focused = doc.activeElement;
      if (!menu.hidden || P.msgBox.open || P.isTextField(focused)) return;
      // The letter as typed, or the key at its place where the layout types no Latin letter.
      var letter = (/^[a-z]$/i.test(key) ? key : ev.code.slice(3)).toLowerCase();
      if ((mac ? ev.metaKey && !ev.ctrlKey : ev.ctrlKey && !ev.metaKey) && !ev.altKey && (letter == 'z' || letter == 'y')) {
        ev.preventDefault();
        P.queueEvent([letter == 'y' || ev.shiftKey ? Event.Redo : Event.Undo]);
      } else if (key == 'ContextMenu' || key == 'F10' && ev.shiftKey) {
        // The menu key opens the menu at the focused control; on the grid, at its current cell.
        ev.preventDefault();
        if (focused == P.gridBox) focused = doc.getElementById(focused.getAttribute('aria-activedescendant')) || focused;
        var rect = focused.getBoundingClientRect();
        show(rect.left + rect.width / 2, rect.top + rect.height / 2);
      }
    });
    // Copying with no text selected copies the board: the page's address with the board's
    // code after a '#', a link that opens it. Pasting a code, or such a link, opens its board.
    on(doc, 'copy', function (ev) {
      var focused = doc.activeElement;
      if (P.copyingBoard || !(P.msgBox.open || getSelection().toString() || P.isTextField(focused) && focused.selectionStart != focused.selectionEnd)) {
        ev.preventDefault();
        ev.clipboardData.setData('text/plain', location.href.split('#')[0] + '#' + P.boardCode);
      }
    });
    on(doc, 'paste', function (ev) {
      if (!P.msgBox.open && !P.isTextField(doc.activeElement)) { ev.preventDefault(); P.openCode(ev.clipboardData.getData('text/plain')); }
    });
    // A code in the address opens its board, at load and whenever the address's code changes.
    var address = function () {
      var code = location.hash.slice(1);
      try { code = decodeURIComponent(code); } catch (e) {}
      if (code) P.openCode(code, 1);
    };
    on(window, 'hashchange', address);
    address();
    // The buttons of the layout for a finger: undo and redo queue what their keys queue, which
    // the game takes only while they can act; share hands the board's link to the system's
    // share sheet where there is one, else copies it, and says which for two seconds. A share
    // the player cancels does nothing.
    [P.undoBtn = doc.getElementById('UndoBtn'), P.redoBtn = doc.getElementById('RedoBtn')].forEach(function (button, i) {
      on(button, 'click', function () { P.queueEvent([i ? Event.Redo : Event.Undo]); });
    });
    // Its texts: the caption, then what it says once it has shared the link, or copied it.
    var share = doc.getElementById('ShareBtn'), texts = share.children, shown;
    var showText = function (k) { for (var j = 0; j < 3; j++) texts[j].hidden = j != k; };
    var say = function (i) { showText(i); clearTimeout(shown); shown = setTimeout(showText, 2000, 0); };
    on(share, 'click', function () {
      if (navigator.share) navigator.share({ url: location.href.split('#')[0] + '#' + P.boardCode }).then(function () { say(1); }, function () {});
      else { P.copyingBoard = 1; if (doc.execCommand('copy')) say(2); P.copyingBoard = 0; }
    });
  },
  PageGameState__deps: ['$P'],
  PageGameState: function (canUndo, canRedo, code) {
    // The finger's buttons greyed while they cannot act, as the markup has them at first.
    if (canUndo != P.canUndo) P.undoBtn.setAttribute('aria-disabled', !canUndo);
    if (canRedo != P.canRedo) P.redoBtn.setAttribute('aria-disabled', !canRedo);
    P.canUndo = canUndo; P.canRedo = canRedo; P.boardCode = UTF8ToString(code);
  },
  PageDropAddressCode: function () {
    try { history.replaceState(history.state, '', location.href.split('#')[0]); } catch (e) {}
  },
  // The tab's kept game, and its text read back (its length; -1 when there is none). Where
  // storage is refused the page plays on without it.
  PageKeep: function (p) { try { sessionStorage.setItem('obverso-game', UTF8ToString(p)); } catch (e) {} },
  PageKept: function (buf, cap) {
    try { var kept = sessionStorage.getItem('obverso-game'); } catch (e) {}
    return kept == null ? -1 : stringToUTF8(kept, buf, cap);
  },

  PageMessage__deps: ['$P'],
  PageMessage: function (caption, text) {
    var box = P.msgBox;
    box.querySelector('h2').textContent = P.textOf(caption);
    box.querySelector('p').textContent = P.textOf(text);
    box.showModal();
    box.querySelector('button').focus();
  },
});
