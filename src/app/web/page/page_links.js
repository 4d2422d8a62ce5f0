// What comes into the page from outside, checked before the program sees it, and the links it
// gives out:
// - Share links: the sector file deflated and in base64url in the address's fragment,
//   "#sector=DATA", with "&level=N" for a players' link (the program starts at that security
//   level). Unpacking stops at 1 MB: a sector file is a few kB, and a link made to unpack to more
//   is refused before it can fill the page's memory.
// - Files put on the disk (Open file): only sector files (.SEC) and their descriptions (.DOC),
//   text of at most 1 MB, under a name that the program's L can load (8.3, upper case).
'use strict';

const StellwrightLinks = (() => {
  const kMaxBytes = 1 << 20;
  const kMaxLevel = 4;

  class Refused extends Error {}

  function toBase64Url(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
  }
  function joined(chunks, total) {
    const out = new Uint8Array(total);
    let at = 0;
    for (const chunk of chunks) {
      out.set(chunk, at);
      at += chunk.length;
    }
    return out;
  }

  async function pack(bytes) {
    const out = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return toBase64Url(new Uint8Array(await new Response(out).arrayBuffer()));
  }
  // The bytes of a link's DATA; throws Refused with the reason to tell the user.
  async function unpack(data) {
    let packed;
    try {
      packed = fromBase64Url(data);
    } catch (e) {
      throw new Refused('The sector in this link is damaged');
    }
    const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (e) {
        throw new Refused('The sector in this link is damaged');
      }
      if (part.done) break;
      total += part.value.length;
      if (total > kMaxBytes) {
        reader.cancel().catch(() => {});
        throw new Refused('The sector in this link unpacks to more than 1 MB, far more than any ' +
                          'sector file (a few kB): it is refused');
      }
      chunks.push(part.value);
    }
    const bytes = joined(chunks, total);
    const problem = textProblem(bytes);
    if (problem) throw new Refused(`The link holds no sector file (${problem})`);
    return bytes;
  }

  // What the address's fragment asks for: nothing, a shared sector (and a level), or something
  // that is not ours.
  function readFragment(hash) {
    const text = hash.replace(/^#/, '');
    if (!text) return { kind: 'none' };
    const fields = new URLSearchParams(text);
    const names = [...fields.keys()];
    const data = fields.get('sector'), level = fields.get('level');
    const ours = names.every((n) => n === 'sector' || n === 'level') && names.length === new Set(names).size &&
                 /^[A-Za-z0-9_-]+$/.test(data || '') && (level === null || /^[0-4]$/.test(level));
    if (!ours) return { kind: 'foreign', text: text.length > 40 ? `${text.slice(0, 40)}…` : text };
    return { kind: 'sector', data, level: level === null ? 0 : Number(level) };
  }
  // The link that opens this page with the packed sector (a players' link with its level).
  function link(location, data, level = 0) {
    const fragment = level > 0 ? `sector=${data}&level=${Math.min(level, kMaxLevel)}` : `sector=${data}`;
    return `${location.origin}${location.pathname}${location.search}#${fragment}`;
  }

  // Why bytes are plainly not text (a program, a picture, an archive), or null: control codes
  // other than tab, line ends, form feed and the end-of-file mark (26).
  function textProblem(bytes) {
    for (const byte of bytes) {
      if (byte < 32 && byte !== 9 && byte !== 10 && byte !== 12 && byte !== 13 && byte !== 26) {
        return `it holds the byte ${byte}, which no text holds`;
      }
    }
    return null;
  }

  // A name of at most eight letters, digits, '_' and '-' before the extension, upper case, as L
  // takes it. A name that had to change takes no name already used (`taken`): ~1, ~2 … replace
  // its end then.
  function shortBase(base, taken, ext) {
    const plain = base.toUpperCase().replace(/[^A-Z0-9_-]/g, '') || 'FILE';
    const wanted = plain.slice(0, 8);
    if (wanted === base.toUpperCase() || !taken(`${wanted}.${ext}`)) return wanted;
    for (let n = 1; ; ++n) {
      const tail = `~${n}`;
      const candidate = `${plain.slice(0, 8 - tail.length)}${tail}`;
      if (!taken(`${candidate}.${ext}`)) return candidate;
    }
  }
  // The files to put on the disk: for each file { name, from, bytes } or { from, refused }.
  // Files of one base name ("Campaign.SEC", "Campaign.DOC") keep one short name; a name that had
  // to change never replaces a file already on the disk (diskHas(name)).
  async function readUploads(files, diskHas) {
    const bases = new Map(), used = new Set(), out = [];
    for (const file of files) {
      const from = file.name.replace(/^.*[\\/]/, '');
      const match = /^(.*)\.(sec|doc)$/i.exec(from);
      if (!match) {
        out.push({ from, refused: 'only sector files (.SEC) and their descriptions (.DOC) go on the disk' });
        continue;
      }
      if (file.size > kMaxBytes) {
        out.push({ from, refused: 'it is larger than 1 MB, which no sector or description file is' });
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const problem = textProblem(bytes);
      if (problem) {
        out.push({ from, refused: `it is not a ${match[2].toUpperCase() === 'SEC' ? 'sector' : 'description'} file: ${problem}` });
        continue;
      }
      const ext = match[2].toUpperCase();
      let base = bases.get(match[1].toUpperCase());
      if (!base) {
        const taken = (name) => used.has(name.replace(/\.[^.]*$/, '')) || ['SEC', 'DOC'].some((e) => diskHas(name.replace(/[^.]*$/, e)));
        base = shortBase(match[1], taken, ext);
        bases.set(match[1].toUpperCase(), base);
        used.add(base);
      }
      out.push({ name: `${base}.${ext}`, from, bytes });
    }
    return out;
  }

  return { Refused, pack, unpack, readFragment, link, textProblem, readUploads, kMaxBytes };
})();
