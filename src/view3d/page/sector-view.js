// Stellwright: the sector in three dimensions, drawn through WebGL with three.js (Debian's
// libjs-three, release 111, loaded before this script as the global THREE).
//
// A page holds a box <div class="sector-view"> with the view's data inside it as
// <script type="application/json" class="sector-view-data"> (docs/sector-view.md describes the
// data), or takes it from window.sectorViewData, which pages that share one set of data load
// (the atlas's sector-view-data.js), naming the system in focus as data-focus. Once the page has
// loaded, every such box is drawn; SectorView.mount(box, data) draws one later (the web page does
// so). The last view drawn is window.sectorView, for tests and tools: systems(),
// screenPosition(code), angles(), systemAt(x, y), colourOf(code).
//
// A plain script, not a module: the atlas is opened from the disk (file://), where browsers load
// no modules.
(function () {
  'use strict';

  const kDataVersion = 1;
  const kDegree = Math.PI / 180;

  // The chart's colours (the program's colour palette): the grid, the stalks, the floor cells.
  const kGridColour = 0x55ff55;
  const kStalkColour = 0xff5555;
  const kFloorCellColour = 0xffff55;
  const kRouteColour = 0x55ffff;
  const kRouteHoverColour = 0xffffff;

  // The stars by the first letter of their code; size is the marker's diameter in CSS pixels.
  const kStarClasses = [
    { letter: 'B', label: 'B: blue', colour: 0x7a9cff, size: 19 },
    { letter: 'A', label: 'A: blue-white', colour: 0xc8d8ff, size: 17 },
    { letter: 'F', label: 'F: white', colour: 0xffffff, size: 16 },
    { letter: 'G', label: 'G: yellow', colour: 0xffee55, size: 15 },
    { letter: 'K', label: 'K: orange', colour: 0xffaa44, size: 14 },
    { letter: 'M', label: 'M: red', colour: 0xff5533, size: 13 },
    { letter: 'D', label: 'DG: degenerate dwarf', colour: 0x9999aa, size: 10 },
  ];
  const kUnknownStar = { letter: '?', label: 'other', colour: 0xaaaaaa, size: 13 };
  // The marks of what else stands at a centre. shape: the marker's drawing in the shader.
  const kCentreMarks = {
    'star': { shape: 0 },
    'binary-star': { shape: 1, label: 'binary star (a close pair)', size: 19 },
    'black-hole': { shape: 2, label: 'black hole', colour: 0xff55ff, size: 17 },
    'protostar': { shape: 3, label: 'protostar', colour: 0xff55aa, second: 0xaa5588, size: 17 },
    'other': { shape: 0, colour: 0xaaaaaa, size: 13 },
  };

  function starClass(code) {
    const letter = (code || '?')[0];
    return kStarClasses.find((c) => c.letter === letter) || kUnknownStar;
  }

  // What a system's marker looks like: its shape, fill colour (the colour at its centre), second
  // colour (the pair's other star, the protostar's dust) and diameter in CSS pixels.
  function markerOf(system) {
    const mark = kCentreMarks[system.centre] || kCentreMarks.other;
    const first = starClass(system.stars[0]);
    const second = starClass(system.stars[1] || system.stars[0]);
    switch (system.centre) {
      case 'star':
        return { shape: 0, fill: first.colour, second: first.colour, size: first.size };
      case 'binary-star':
        return { shape: 1, fill: first.colour, second: second.colour, size: mark.size };
      default:
        return { shape: mark.shape, fill: mark.colour, second: mark.second || mark.colour,
          size: mark.size };
    }
  }

  // --- The program's angle ---
  // The chart draws the sector as an oblique projection: one light-year of x is 18 pixels to the
  // right, of y 10 to the left and 5 down, of z 10 up. No camera draws that (its axes are not
  // those of a turned cube), so the view's own angle is the yaw and pitch whose orthographic
  // picture of the three axes is nearest to the chart's, in the least-squares sense, at the best
  // scale. The search is a grid of whole degrees, then of hundredths around the best.
  const kChartAxes = [18, 0, -10, -5, 0, 10];  // x, y, z: (right, up) in chart pixels

  function axesSeenFrom(yaw, pitch) {
    const t = yaw * kDegree;
    const p = pitch * kDegree;
    // Screen right and up of sector x, y (towards the viewer of the chart) and z.
    return [Math.cos(t), -Math.sin(p) * Math.sin(t), -Math.sin(t), -Math.sin(p) * Math.cos(t),
      0, Math.cos(p)];
  }

  function chartMisfit(yaw, pitch) {
    const a = axesSeenFrom(yaw, pitch);
    let ac = 0;
    let aa = 0;
    for (let i = 0; i < 6; i += 1) {
      ac += a[i] * kChartAxes[i];
      aa += a[i] * a[i];
    }
    const scale = ac / aa;
    let misfit = 0;
    for (let i = 0; i < 6; i += 1) misfit += (scale * a[i] - kChartAxes[i]) ** 2;
    return { misfit, scale };
  }

  function fitChartAngles() {
    let best = { yaw: 0, pitch: 0, misfit: Infinity };
    const search = (yaw0, pitch0, span, step) => {
      for (let yaw = yaw0 - span; yaw <= yaw0 + span; yaw += step) {
        for (let pitch = Math.max(-89, pitch0 - span); pitch <= Math.min(89, pitch0 + span);
          pitch += step) {
          const { misfit } = chartMisfit(yaw, pitch);
          if (misfit < best.misfit) best = { yaw, pitch, misfit };
        }
      }
    };
    search(0, 0, 180, 1);
    search(best.yaw, best.pitch, 1, 0.01);
    return { yaw: Math.round(best.yaw * 100) / 100, pitch: Math.round(best.pitch * 100) / 100 };
  }

  const kChartAngles = fitChartAngles();

  // --- Geometry ---
  // Sector (x, y, z) to the scene: x to the east, y (which grows towards the chart's viewer) to
  // the south, z up; the cube [-0.5, 9.5] x [-0.5, 9.5] x [0, 10] centred on the origin. The floor
  // is z = 0, where the chart stands a system of height 0.
  function scenePoint(x, y, z) {
    return new THREE.Vector3(x - 4.5, 4.5 - y, z - 5);
  }

  function lineSegments(points, colour, opacity) {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.Float32BufferAttribute(points, 3));
    const material = new THREE.LineBasicMaterial({
      color: colour, transparent: true, opacity, depthTest: false, depthWrite: false,
    });
    return new THREE.LineSegments(geometry, material);
  }

  function pushPoint(array, v) {
    array.push(v.x, v.y, v.z);
  }

  function cubeEdges() {
    const out = [];
    const xs = [-0.5, 9.5];
    const zs = [0, 10];
    for (const a of xs) {
      for (const b of xs) {
        pushPoint(out, scenePoint(a, b, 0));
        pushPoint(out, scenePoint(a, b, 10));
      }
      for (const z of zs) {
        pushPoint(out, scenePoint(a, -0.5, z));
        pushPoint(out, scenePoint(a, 9.5, z));
        pushPoint(out, scenePoint(-0.5, a, z));
        pushPoint(out, scenePoint(9.5, a, z));
      }
    }
    return out;
  }

  function floorGrid() {
    const out = [];
    for (let i = 0.5; i < 9.5; i += 1) {
      pushPoint(out, scenePoint(i, -0.5, 0));
      pushPoint(out, scenePoint(i, 9.5, 0));
      pushPoint(out, scenePoint(-0.5, i, 0));
      pushPoint(out, scenePoint(9.5, i, 0));
    }
    return out;
  }

  // The floor cell of every system, filled as the chart fills it.
  function floorCells(systems) {
    const positions = [];
    for (const s of systems) {
      const corners = [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, -0.5], [0.5, 0.5],
        [-0.5, 0.5]];
      for (const [dx, dy] of corners) pushPoint(positions, scenePoint(s.x + dx, s.y + dy, 0));
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
    const material = new THREE.MeshBasicMaterial({
      color: kFloorCellColour, transparent: true, opacity: 0.3, side: THREE.DoubleSide,
      depthTest: false, depthWrite: false,
    });
    return new THREE.Mesh(geometry, material);
  }

  // The markers: one point each, drawn by the shader below after everything else, nearest on top.
  const kMarkerVertex = `
    attribute float size;
    attribute float shape;
    attribute vec3 fill;
    attribute vec3 second;
    uniform float scale;
    varying vec3 vFill;
    varying vec3 vSecond;
    varying float vShape;
    void main() {
      vFill = fill;
      vSecond = second;
      vShape = shape;
      gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
      gl_PointSize = size * scale;
    }`;
  // p: the point's own coordinates, -0.5 to 0.5, y up. Shapes: 0 a star (a disc), 1 a close pair
  // (the second star smaller, up and to the right, as the strip draws it), 2 a black hole (a ring
  // with its disc of matter across it), 3 a protostar (a disc in a dusty ring). A dark rim keeps
  // markers that overlap apart.
  const kMarkerFragment = `
    varying vec3 vFill;
    varying vec3 vSecond;
    varying float vShape;
    void main() {
      vec2 p = gl_PointCoord - vec2(0.5);
      p.y = -p.y;
      float r = length(p);
      vec3 rim = vec3(0.0);
      if (vShape < 0.5) {
        if (r > 0.5) discard;
        gl_FragColor = vec4(r > 0.41 ? rim : vFill, 1.0);
      } else if (vShape < 1.5) {
        float rs = length(p - vec2(0.24, 0.24));
        if (rs < 0.25) {
          gl_FragColor = vec4(rs > 0.19 ? rim : vSecond, 1.0);
          return;
        }
        float rp = length(p + vec2(0.08, 0.08));
        if (rp > 0.42) discard;
        gl_FragColor = vec4(rp > 0.34 ? rim : vFill, 1.0);
      } else if (vShape < 2.5) {
        if (abs(p.y) < 0.08 && abs(p.x) < 0.5) {
          gl_FragColor = vec4(vFill, 1.0);
        } else if (r > 0.47) {
          discard;
        } else {
          gl_FragColor = vec4(r > 0.33 ? vFill : rim, 1.0);
        }
      } else {
        if (r > 0.5) discard;
        if (r < 0.3) {
          gl_FragColor = vec4(vFill, 1.0);
        } else if (r < 0.37) {
          gl_FragColor = vec4(rim, 1.0);
        } else {
          float a = atan(p.y, p.x);
          if (fract(a * 1.9099) < 0.5) discard;
          gl_FragColor = vec4(vSecond, 1.0);
        }
      }
    }`;
  // The ring around the system in focus (a system's page) and the one under the pointer.
  const kRingFragment = `
    void main() {
      float r = length(gl_PointCoord - vec2(0.5));
      if (r > 0.5 || r < 0.4) discard;
      gl_FragColor = vec4(1.0);
    }`;

  function colourArray(hex) {
    const c = new THREE.Color(hex);
    return [c.r, c.g, c.b];
  }

  function markerPoints(systems) {
    const positions = [];
    const sizes = [];
    const shapes = [];
    const fills = [];
    const seconds = [];
    for (const s of systems) {
      pushPoint(positions, scenePoint(s.x, s.y, s.z));
      sizes.push(s.marker.size);
      shapes.push(s.marker.shape);
      fills.push(...colourArray(s.marker.fill));
      seconds.push(...colourArray(s.marker.second));
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
    geometry.setAttribute('size', new THREE.Float32BufferAttribute(sizes, 1));
    geometry.setAttribute('shape', new THREE.Float32BufferAttribute(shapes, 1));
    geometry.setAttribute('fill', new THREE.Float32BufferAttribute(fills, 3));
    geometry.setAttribute('second', new THREE.Float32BufferAttribute(seconds, 3));
    const material = new THREE.ShaderMaterial({
      uniforms: { scale: { value: 1 } },
      vertexShader: kMarkerVertex,
      fragmentShader: kMarkerFragment,
      depthTest: true,
      depthWrite: true,
      // three.js draws the opaque before the transparent, whatever their order: the markers are
      // counted among the transparent (though they are not) so that they come after the floor's
      // cells and the lines.
      transparent: true,
    });
    const points = new THREE.Points(geometry, material);
    points.renderOrder = 10;
    return points;
  }

  function ringPoints() {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.Float32BufferAttribute([0, 0, 0, 0, 0, 0], 3));
    geometry.setAttribute('size', new THREE.Float32BufferAttribute([0, 0], 1));
    const material = new THREE.ShaderMaterial({
      uniforms: { scale: { value: 1 } },
      vertexShader: `
        attribute float size;
        uniform float scale;
        void main() {
          gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
          gl_PointSize = size * scale;
        }`,
      fragmentShader: kRingFragment,
      depthTest: false,
      depthWrite: false,
      transparent: true,
    });
    const points = new THREE.Points(geometry, material);
    points.renderOrder = 11;
    return points;
  }

  // --- The page's parts ---
  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function hexColour(value) {
    return `#${value.toString(16).padStart(6, '0')}`;
  }

  // A small picture of a marker for the legend, drawn as the shader draws it.
  function legendSwatch(marker) {
    const size = 18;
    const canvas = element('canvas', 'sv-swatch');
    canvas.width = size * 2;
    canvas.height = size * 2;
    const g = canvas.getContext('2d');
    const disc = (x, y, r, colour) => {
      g.beginPath();
      g.arc(x * size * 2, y * size * 2, r * size * 2, 0, 2 * Math.PI);
      g.fillStyle = colour;
      g.fill();
    };
    const fill = hexColour(marker.fill);
    const second = hexColour(marker.second);
    const d = marker.size / 20;  // the marker's diameter in the swatch
    const at = (v) => 0.5 + v * d;
    if (marker.shape === 0) {
      disc(0.5, 0.5, 0.41 * d, fill);
    } else if (marker.shape === 1) {
      disc(at(-0.08), at(0.08), 0.34 * d, fill);
      disc(at(0.24), at(-0.24), 0.25 * d, '#000');
      disc(at(0.24), at(-0.24), 0.19 * d, second);
    } else if (marker.shape === 2) {
      disc(0.5, 0.5, 0.47 * d, fill);
      disc(0.5, 0.5, 0.33 * d, '#000');
      g.fillStyle = fill;
      g.fillRect(at(-0.5) * size * 2, at(-0.08) * size * 2, d * size * 2, 0.16 * d * size * 2);
    } else {
      for (let k = 0; k < 12; k += 2) {
        g.beginPath();
        g.moveTo(size, size);
        g.arc(size, size, 0.5 * d * size * 2, (k * Math.PI) / 6, ((k + 1) * Math.PI) / 6);
        g.fillStyle = second;
        g.fill();
      }
      disc(0.5, 0.5, 0.37 * d, '#000');
      disc(0.5, 0.5, 0.3 * d, fill);
    }
    return canvas;
  }

  function lineSwatch(colour, vertical) {
    const swatch = element('span', 'sv-swatch');
    const line = element('span', vertical ? 'sv-line sv-line-vertical' : 'sv-line');
    line.style.background = hexColour(colour);
    swatch.append(line);
    return swatch;
  }

  // The legend: the star classes and marks that the data holds, then the lines.
  function legendOf(systems) {
    const list = element('ul', 'sv-legend');
    const entry = (swatch, text) => {
      const li = element('li');
      li.append(swatch, element('span', '', text));
      list.append(li);
    };
    for (const c of kStarClasses.concat([kUnknownStar])) {
      if (systems.some((s) => s.centre === 'star' && starClass(s.stars[0]) === c)) {
        entry(legendSwatch({ shape: 0, fill: c.colour, second: c.colour, size: c.size }), c.label);
      }
    }
    for (const centre of ['binary-star', 'black-hole', 'protostar']) {
      const s = systems.find((t) => t.centre === centre);
      if (s) entry(legendSwatch(s.marker), kCentreMarks[centre].label);
    }
    entry(lineSwatch(kRouteColour, false), 'route within the jump range');
    entry(lineSwatch(kStalkColour, true), 'height above the floor');
    return list;
  }

  // --- Label placement ---
  // Labels are page text over the picture: sharp at every zoom. Each goes to the first place
  // beside its marker (right, left, above, below) that covers no marker and no label placed
  // before it, nearest systems first; a label with no such place is hidden (hovering its
  // marker still names it). The axis digits come last and give way the same way.
  function overlaps(a, b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }

  function placeLabels(items, obstacles, width, height) {
    const placed = obstacles.slice();
    for (const item of items) {
      item.shown = false;
      for (const [x, y] of item.candidates) {
        const box = { x, y, w: item.w, h: item.h };
        if (x < 0 || y < 0 || x + item.w > width || y + item.h > height) continue;
        if (placed.some((p) => p.owner !== item && overlaps(box, p))) continue;
        item.x = x;
        item.y = y;
        item.shown = true;
        placed.push(box);
        break;
      }
    }
  }

  // --- The view ---
  // The box's data: inside it, or else the data the pages of its folder share
  // (sector-view-data.js, window.sectorViewData), of which a box that names a system in focus
  // (data-focus) shows that system's neighbourhood.
  function readData(box) {
    const script = box.querySelector('script.sector-view-data');
    if (script) return JSON.parse(script.textContent);
    const shared = window.sectorViewData;
    if (!shared || typeof shared !== 'object') return null;
    return box.dataset.focus ? neighbourhood(shared, box.dataset.focus) : shared;
  }

  // A system and those within the jump range of it (the routes from it), with the routes among
  // them; no system where the data has none of that code.
  function neighbourhood(data, code) {
    if (!Array.isArray(data.systems)) return data;
    const routes = Array.isArray(data.routes) ? data.routes : [];
    if (!data.systems.some((s) => s.code === code)) return { ...data, systems: [], routes: [] };
    const kept = new Set([code]);
    for (const r of routes) {
      if (r.from === code) kept.add(r.to);
      if (r.to === code) kept.add(r.from);
    }
    return {
      ...data, focus: code, systems: data.systems.filter((s) => kept.has(s.code)),
      routes: routes.filter((r) => kept.has(r.from) && kept.has(r.to)),
    };
  }

  function say(box, text) {
    let message = box.querySelector('.sector-view-message');
    if (!message) {
      message = element('p', 'sector-view-message');
      box.prepend(message);
    }
    message.textContent = text;
    message.hidden = false;
  }

  function webGlAvailable() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // A link the data gives: a page beside this one, never an address with a scheme of its own.
  function safeLink(link) {
    if (typeof link !== 'string' || link === '') return '';
    if (/^[a-z][a-z0-9+.-]*:/i.test(link) || link.startsWith('//')) return '';
    return link;
  }

  function noView(box, why) {
    say(box, why);
    box.classList.add('sv-unavailable');
    const view = {
      webgl: false, systems: () => [], screenPosition: () => null, angles: () => null,
      systemAt: () => null, colourOf: () => null, home() {}, render() {}, frames: () => 0,
      destroy() { box.classList.remove('sv-unavailable'); },
    };
    window.sectorView = view;
    return view;
  }

  // The data's systems and routes as the view keeps them, each text a text and each number a
  // number whatever the data held; routes to systems not in the data are dropped.
  function readSystems(data) {
    const systems = data.systems.map((s) => ({
      code: String(s.code), x: +s.x, y: +s.y, z: +s.z, centre: String(s.centre),
      stars: Array.isArray(s.stars) ? s.stars.map(String) : [],
      name: s.name ? String(s.name) : '', summary: s.summary ? String(s.summary) : '',
      link: safeLink(s.link),
    }));
    for (const s of systems) s.marker = markerOf(s);
    const byCode = new Map(systems.map((s) => [s.code, s]));
    const routes = (data.routes || []).filter((r) => byCode.has(r.from) && byCode.has(r.to))
      .map((r) => ({ from: byCode.get(r.from), to: byCode.get(r.to), ly: +r.ly }));
    const focus = byCode.get(data.focus) || null;
    return { systems, byCode, routes, focus, title: String(data.title || '') };
  }

  // The view's parts in the box: a bar with the title and the button, the stage (the picture,
  // the labels over it, the hover box), the legend.
  function buildParts(box, title, focus, systems, jump) {
    const bar = element('div', 'sv-bar');
    bar.append(element('span', 'sv-title', focus
      ? `3-D: ${focus.name || `System ${focus.code}`} and its neighbours within ${jump} ly`
      : `3-D view${title ? `: ${title}` : ''}`));
    const homeButton = element('button', 'sv-home', 'Chart angle');
    homeButton.type = 'button';
    homeButton.title = "Back to the program's own angle";
    bar.append(homeButton, element('span', 'sv-hint',
      'Drag to turn, wheel or pinch to zoom; arrow keys turn, + and - zoom'));
    const stage = element('div', 'sv-stage');
    stage.tabIndex = 0;
    stage.setAttribute('role', 'application');
    stage.setAttribute('aria-label', `3-D view of ${title || 'the sector'}: ${systems.length} ` +
      'systems. Arrow keys turn it, + and - zoom, Home goes back to the chart angle.');
    const canvas = element('canvas', 'sv-canvas');
    const labelLayer = element('div', 'sv-labels');
    const tip = element('div', 'sv-tip');
    tip.hidden = true;
    stage.append(canvas, labelLayer, tip);
    const legend = legendOf(systems);
    box.append(bar, stage, legend);
    return { bar, homeButton, stage, canvas, labelLayer, tip, legend };
  }

  // The scene: the floor's grid and cells, the cube's edges, the stalks and the routes in that
  // order, then the markers and the rings over them.
  function buildScene(systems, routes) {
    const scene = new THREE.Scene();
    const stalkPoints = [];
    for (const s of systems) {
      pushPoint(stalkPoints, scenePoint(s.x, s.y, 0));
      pushPoint(stalkPoints, scenePoint(s.x, s.y, s.z));
    }
    const routePoints = [];
    for (const r of routes) {
      pushPoint(routePoints, scenePoint(r.from.x, r.from.y, r.from.z));
      pushPoint(routePoints, scenePoint(r.to.x, r.to.y, r.to.z));
    }
    const hoverRoute = lineSegments([0, 0, 0, 0, 0, 0], kRouteHoverColour, 1);
    hoverRoute.visible = false;
    const under = [
      lineSegments(floorGrid(), kGridColour, 0.3), floorCells(systems),
      lineSegments(cubeEdges(), kGridColour, 1), lineSegments(stalkPoints, kStalkColour, 1),
      lineSegments(routePoints, kRouteColour, 0.85), hoverRoute,
    ];
    under.forEach((o, i) => {
      o.renderOrder = i;
      scene.add(o);
    });
    const markers = markerPoints(systems);
    const rings = ringPoints();
    scene.add(markers, rings);
    return { scene, markers, rings, hoverRoute };
  }

  // The pointers and keys over the stage. controls: turnBy(yaw, pitch) in degrees, zoomBy(factor),
  // home(), hover(clientX, clientY), leave(), systemAt(clientX, clientY), open(system),
  // openHovered().
  function listen(canvas, stage, controls) {
    // Pointers: one turns the view, two pinch to zoom; a press that hardly moves is a click (a
    // touch shows the system first and opens it on a second tap).
    const pointers = new Map();
    let press = null;
    let pinch = 0;
    let tapped = null;

    canvas.addEventListener('pointerdown', (e) => {
      canvas.setPointerCapture(e.pointerId);
      pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
      press = pointers.size === 1 ? { x: e.clientX, y: e.clientY, moved: false } : null;
      if (pointers.size === 2) {
        const [a, b] = [...pointers.values()];
        pinch = Math.hypot(a.x - b.x, a.y - b.y);
      }
      canvas.style.cursor = 'grabbing';
    });
    canvas.addEventListener('pointermove', (e) => {
      const last = pointers.get(e.pointerId);
      if (!last) {
        controls.hover(e.clientX, e.clientY);
        return;
      }
      const dx = e.clientX - last.x;
      const dy = e.clientY - last.y;
      last.x = e.clientX;
      last.y = e.clientY;
      if (pointers.size === 2) {
        const [a, b] = [...pointers.values()];
        const distance = Math.hypot(a.x - b.x, a.y - b.y);
        if (pinch > 0 && distance > 0) controls.zoomBy(distance / pinch);
        pinch = distance;
        return;
      }
      if (press && Math.hypot(e.clientX - press.x, e.clientY - press.y) > 4) press.moved = true;
      if (press && press.moved) {
        controls.turnBy(-dx * 0.4, dy * 0.4);
      }
    });
    const release = (e) => {
      if (!pointers.has(e.pointerId)) return;
      pointers.delete(e.pointerId);
      canvas.style.cursor = 'grab';
      if (e.type === 'pointerup' && press && !press.moved) {
        const s = controls.systemAt(e.clientX, e.clientY);
        if (e.pointerType === 'touch' && s !== tapped) {
          tapped = s;
          controls.hover(e.clientX, e.clientY);
        } else {
          controls.open(s);
        }
      }
      press = null;
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('pointerleave', () => {
      if (pointers.size === 0) controls.leave();
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      controls.zoomBy(Math.exp(-e.deltaY * 0.0015));
    }, { passive: false });
    stage.addEventListener('keydown', (e) => {
      const step = e.shiftKey ? 15 : 5;
      const keys = {
        ArrowLeft: () => controls.turnBy(step, 0),
        ArrowRight: () => controls.turnBy(-step, 0),
        ArrowUp: () => controls.turnBy(0, step),
        ArrowDown: () => controls.turnBy(0, -step),
        '+': () => controls.zoomBy(1.25),
        '=': () => controls.zoomBy(1.25),
        '-': () => controls.zoomBy(0.8),
        Home: controls.home,
        Enter: controls.openHovered,
      };
      const action = keys[e.key];
      if (!action || e.ctrlKey || e.altKey || e.metaKey) return;
      e.preventDefault();
      action();
    });
  }

  function mount(box, data) {
    if (!data || data.format !== 'stellwright-sector-view' || data.version !== kDataVersion ||
      !Array.isArray(data.systems)) {
      return noView(box, 'The 3-D view cannot read its data (a different version of Stellwright?).');
    }
    if (typeof THREE === 'undefined') {
      return noView(box, 'No 3-D view: three.js (three.min.js) did not load.');
    }
    if (!webGlAvailable()) {
      return noView(box, 'No 3-D view: this browser offers no WebGL. The chart shows the sector.');
    }
    const message = box.querySelector('.sector-view-message');
    if (message) message.hidden = true;
    box.classList.add('sv-ready');

    const { systems, byCode, routes, focus, title } = readSystems(data);
    const { bar, homeButton, stage, canvas, labelLayer, tip, legend } =
      buildParts(box, title, focus, systems, data.jump);
    const renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
    renderer.setPixelRatio(window.devicePixelRatio || 1);
    renderer.setClearColor(0x000000, 1);
    const { scene, markers, rings, hoverRoute } = buildScene(systems, routes);

    // The camera: orthographic, as the chart's projection is; it turns about the target (the
    // cube's centre, or the system in focus).
    const target = focus ? scenePoint(focus.x, focus.y, focus.z) : new THREE.Vector3(0, 0, 0);
    // Half the height the camera sees at zoom 1: the whole cube (its circumscribed sphere) at any
    // angle, or a little more than the jump range around the system in focus.
    const halfView = focus ? Math.max(1.5, 1.3 * (+data.jump || 2)) : 8.8;
    const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.1, 200);
    camera.up.set(0, 0, 1);
    const state = { yaw: kChartAngles.yaw, pitch: kChartAngles.pitch, zoom: 1 };
    let homeZoom = 1;
    let width = 1;
    let height = 1;
    let frames = 0;

    function placeCamera() {
      const t = state.yaw * kDegree;
      const p = state.pitch * kDegree;
      const towardsCamera = new THREE.Vector3(Math.sin(t) * Math.cos(p),
        -Math.cos(t) * Math.cos(p), Math.sin(p));
      camera.position.copy(target).addScaledVector(towardsCamera, 50);
      camera.lookAt(target);
      const aspect = width / height;
      const half = halfView / state.zoom;
      camera.left = -half * aspect;
      camera.right = half * aspect;
      camera.top = half;
      camera.bottom = -half;
      camera.updateProjectionMatrix();
      camera.updateMatrixWorld();
    }

    // The zoom at which the cube, seen at the chart's angle, fills the stage as the chart fills
    // its picture.
    function fitHomeZoom() {
      if (focus) return 1;
      const saved = { ...state };
      Object.assign(state, kChartAngles, { zoom: 1 });
      placeCamera();
      let extentX = 0;
      let extentY = 0;
      for (const x of [-0.5, 9.5]) {
        for (const y of [-0.5, 9.5]) {
          for (const z of [0, 10]) {
            const v = scenePoint(x, y, z).project(camera);
            extentX = Math.max(extentX, Math.abs(v.x));
            extentY = Math.max(extentY, Math.abs(v.y));
          }
        }
      }
      Object.assign(state, saved);
      return 0.9 / Math.max(extentX, extentY);
    }

    // --- Where things are drawn ---
    const projected = new Map();  // code -> {x, y, depth, radius} in CSS pixels of the stage

    function markerScale() {
      return Math.sqrt(Math.max(0.5, Math.min(state.zoom / homeZoom, 4)));
    }

    function project() {
      projected.clear();
      const scale = markerScale();
      for (const s of systems) {
        const v = scenePoint(s.x, s.y, s.z).project(camera);
        projected.set(s.code, {
          x: ((v.x + 1) / 2) * width, y: ((1 - v.y) / 2) * height, depth: v.z,
          radius: (s.marker.size * scale) / 2,
        });
      }
    }

    // --- Labels ---
    const labels = systems.map((s) => {
      const e = element('span', 'sv-label', s.name || s.code);
      labelLayer.append(e);
      return { system: s, element: e, w: 0, h: 0 };
    });
    const axisLabels = [];
    const axisLabel = (text, colour, point) => {
      const e = element('span', 'sv-axis', text);
      e.style.color = hexColour(colour);
      labelLayer.append(e);
      axisLabels.push({ element: e, point, w: 0, h: 0 });
    };
    for (let i = 0; i <= 9; i += 1) {
      axisLabel(String(i), kGridColour, scenePoint(i, -1.1, 0));  // x along the back edge
      axisLabel(String(i), kFloorCellColour, scenePoint(-1.1, i, 0));  // y along the left edge
      axisLabel(String(i), kStalkColour, scenePoint(-0.5, 10.1, i));  // z up the front left edge
    }

    // A hidden label has no size, so each is shown while it is measured; the next placement
    // hides it again where it has no room.
    function measureLabels() {
      for (const l of labels.concat(axisLabels)) {
        l.element.hidden = false;
        l.w = l.element.offsetWidth;
        l.h = l.element.offsetHeight;
      }
    }

    function updateLabels() {
      const obstacles = [];
      for (const s of systems) {
        const p = projected.get(s.code);
        const r = p.radius + 1;
        obstacles.push({ x: p.x - r, y: p.y - r, w: 2 * r, h: 2 * r });
      }
      const byNearness = labels.slice().sort((a, b) => {
        if (a.system === focus) return -1;
        if (b.system === focus) return 1;
        return projected.get(a.system.code).depth - projected.get(b.system.code).depth;
      });
      const items = byNearness.map((l) => {
        const p = projected.get(l.system.code);
        const gap = p.radius + 6;  // clear of the ring around the system in focus or hovered
        l.candidates = [[p.x + gap, p.y - l.h / 2], [p.x - gap - l.w, p.y - l.h / 2],
          [p.x - l.w / 2, p.y - gap - l.h], [p.x - l.w / 2, p.y + gap]];
        return l;
      });
      for (const a of axisLabels) {
        const v = a.point.clone().project(camera);
        const x = ((v.x + 1) / 2) * width;
        const y = ((1 - v.y) / 2) * height;
        a.candidates = [[x - a.w / 2, y - a.h / 2]];
        items.push(a);
      }
      placeLabels(items, obstacles, width, height);
      for (const item of items) {
        item.element.hidden = !item.shown;
        if (item.shown) {
          item.element.style.transform = `translate(${Math.round(item.x)}px, ${Math.round(item.y)}px)`;
        }
      }
    }

    // --- Drawing ---
    let pending = false;
    let destroyed = false;
    let hovered = null;  // { system } or { route }

    function render() {
      pending = false;
      if (destroyed) return;
      placeCamera();
      project();
      const scale = (window.devicePixelRatio || 1) * markerScale();
      markers.material.uniforms.scale.value = scale;
      rings.material.uniforms.scale.value = scale;
      const ringPositions = rings.geometry.attributes.position;
      const ringSizes = rings.geometry.attributes.size;
      const ringAt = (i, s) => {
        const v = s ? scenePoint(s.x, s.y, s.z) : new THREE.Vector3();
        ringPositions.setXYZ(i, v.x, v.y, v.z);
        ringSizes.setX(i, s ? s.marker.size + 9 : 0);
      };
      ringAt(0, focus);
      ringAt(1, hovered && hovered.system);
      ringPositions.needsUpdate = true;
      ringSizes.needsUpdate = true;
      if (hovered && hovered.route) {
        const a = scenePoint(hovered.route.from.x, hovered.route.from.y, hovered.route.from.z);
        const b = scenePoint(hovered.route.to.x, hovered.route.to.y, hovered.route.to.z);
        const position = hoverRoute.geometry.attributes.position;
        position.setXYZ(0, a.x, a.y, a.z);
        position.setXYZ(1, b.x, b.y, b.z);
        position.needsUpdate = true;
        hoverRoute.visible = true;
      } else {
        hoverRoute.visible = false;
      }
      renderer.render(scene, camera);
      updateLabels();
      frames += 1;
    }

    function redraw() {
      if (pending) return;
      pending = true;
      requestAnimationFrame(render);
    }

    function resize() {
      const w = Math.max(1, stage.clientWidth);
      const h = Math.max(1, stage.clientHeight);
      if (w === width && h === height) return;
      width = w;
      height = h;
      renderer.setSize(width, height, false);
      measureLabels();
      render();
    }

    // --- Turning and zooming ---
    function turnTo(yaw, pitch) {
      state.yaw = ((((yaw + 180) % 360) + 360) % 360) - 180;
      state.pitch = Math.max(-89, Math.min(89, pitch));
      redraw();
    }

    function zoomBy(factor) {
      state.zoom = Math.max(0.4 * homeZoom, Math.min(10 * homeZoom, state.zoom * factor));
      redraw();
    }

    function home() {
      Object.assign(state, kChartAngles, { zoom: homeZoom });
      redraw();
    }

    // --- What is under the pointer ---
    function stagePoint(clientX, clientY) {
      const rect = canvas.getBoundingClientRect();
      return { x: clientX - rect.left, y: clientY - rect.top };
    }

    function systemAtStage(x, y) {
      let best = null;
      let bestDepth = Infinity;
      for (const s of systems) {
        const p = projected.get(s.code);
        if (Math.hypot(p.x - x, p.y - y) <= p.radius + 2 && p.depth < bestDepth) {
          best = s;
          bestDepth = p.depth;
        }
      }
      return best;
    }

    function routeAtStage(x, y) {
      let best = null;
      let bestDistance = 4;
      for (const r of routes) {
        const a = projected.get(r.from.code);
        const b = projected.get(r.to.code);
        const dx = b.x - a.x;
        const dy = b.y - a.y;
        const length2 = dx * dx + dy * dy;
        const t = length2 > 0 ? Math.max(0, Math.min(1, ((x - a.x) * dx + (y - a.y) * dy) / length2)) : 0;
        const d = Math.hypot(a.x + t * dx - x, a.y + t * dy - y);
        if (d <= bestDistance) {
          best = r;
          bestDistance = d;
        }
      }
      return best;
    }

    function showTip(x, y, lines) {
      tip.replaceChildren();
      lines.forEach((line, i) => tip.append(element(i === 0 ? 'strong' : 'div', '', line)));
      tip.hidden = false;
      const left = Math.min(x + 14, width - tip.offsetWidth - 4);
      const top = y + 16 + tip.offsetHeight > height ? y - 12 - tip.offsetHeight : y + 16;
      tip.style.transform = `translate(${Math.max(0, left)}px, ${Math.max(0, top)}px)`;
    }

    function hover(x, y) {
      const s = systemAtStage(x, y);
      const r = s ? null : routeAtStage(x, y);
      const now = s ? { system: s } : r ? { route: r } : null;
      const same = (now && hovered && now.system === hovered.system && now.route === hovered.route) ||
        (!now && !hovered);
      hovered = now;
      if (s) {
        showTip(x, y, [s.name || `System ${s.code}`, `Location ${s.code}`, s.summary]);
        canvas.style.cursor = s.link ? 'pointer' : 'default';
      } else if (r) {
        const names = (t) => t.name ? `${t.name} (${t.code})` : t.code;
        showTip(x, y, [`${names(r.from)} \u2013 ${names(r.to)}`, `${r.ly.toFixed(1)} light-years`]);
        canvas.style.cursor = 'default';
      } else {
        tip.hidden = true;
        canvas.style.cursor = 'grab';
      }
      if (!same) redraw();
    }

    function open(s) {
      if (s && s.link) window.location.href = s.link;
    }

    listen(canvas, stage, {
      turnBy(yaw, pitch) {
        tip.hidden = true;
        turnTo(state.yaw + yaw, state.pitch + pitch);
      },
      zoomBy,
      home,
      hover(clientX, clientY) {
        const p = stagePoint(clientX, clientY);
        hover(p.x, p.y);
      },
      leave() {
        hovered = null;
        tip.hidden = true;
        redraw();
      },
      systemAt(clientX, clientY) {
        const p = stagePoint(clientX, clientY);
        return systemAtStage(p.x, p.y);
      },
      open,
      openHovered: () => open(hovered && hovered.system),
    });
    homeButton.addEventListener('click', home);
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      if (!destroyed) say(box, 'The 3-D view lost its WebGL context; reload the page to draw it again.');
    });

    const observer = window.ResizeObserver ? new ResizeObserver(resize) : null;
    if (observer) observer.observe(stage);
    window.addEventListener('resize', resize);
    resize();
    homeZoom = fitHomeZoom();
    state.zoom = homeZoom;
    render();

    const view = {
      webgl: true,
      // The location codes of the systems drawn, in the data's order.
      systems: () => systems.map((s) => s.code),
      // Where the marker of the system is drawn now, in CSS pixels of the page's viewport (as
      // mouse events' clientX and clientY); null for a system not drawn.
      screenPosition(code) {
        const p = projected.get(code);
        if (!p) return null;
        const rect = canvas.getBoundingClientRect();
        return { x: rect.left + p.x, y: rect.top + p.y };
      },
      // The current turn: the yaw about the vertical and the pitch above the floor, in degrees.
      angles: () => ({ yaw: Math.round(state.yaw * 100) / 100, pitch: Math.round(state.pitch * 100) / 100 }),
      chartAngles: () => ({ ...kChartAngles }),
      // The system whose marker is drawn on top at the viewport point, or null.
      systemAt(x, y) {
        const p = stagePoint(x, y);
        const s = systemAtStage(p.x, p.y);
        return s ? s.code : null;
      },
      // The colour at the centre of the system's marker, as "#rrggbb".
      colourOf(code) {
        const s = byCode.get(code);
        return s ? hexColour(s.marker.fill) : null;
      },
      turnTo(yaw, pitch) {
        turnTo(yaw, pitch);
        render();
      },
      home() {
        home();
        render();
      },
      // Draws now (the view otherwise draws at the next animation frame after a change).
      render,
      frames: () => frames,
      canvas,
      // Takes the view off the page and gives its WebGL context back (the web page draws a new
      // view each time it opens one).
      destroy() {
        destroyed = true;
        if (observer) observer.disconnect();
        window.removeEventListener('resize', resize);
        scene.traverse((o) => {
          if (o.geometry) o.geometry.dispose();
          if (o.material) o.material.dispose();
        });
        renderer.dispose();
        renderer.forceContextLoss();
        bar.remove();
        stage.remove();
        legend.remove();
        box.classList.remove('sv-ready');
        if (window.sectorView === view) window.sectorView = null;
      },
    };
    window.sectorView = view;
    return view;
  }

  function mountAll() {
    for (const box of document.querySelectorAll('.sector-view')) {
      if (box.classList.contains('sv-ready') || box.classList.contains('sv-unavailable')) continue;
      let data = null;
      try {
        data = readData(box);
      } catch (e) {
        data = null;
      }
      mount(box, data);
    }
  }

  window.SectorView = { mount, mountAll, chartAngles: () => ({ ...kChartAngles }) };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', mountAll);
  } else {
    mountAll();
  }
}());
