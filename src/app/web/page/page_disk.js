// The program's disk (a folder of the page's file system) kept in the browser's storage
// (IndexedDB), file by file, so that every tab of the page keeps what the others saved:
// - at the start every kept file is put on the disk;
// - a sync writes the files this tab changed since it last synced and deletes those it deleted;
//   a file it never knew of is never touched, and where another tab wrote the same name later,
//   that newer file wins and comes back to this tab's disk;
// - after a sync the other tabs are told (BroadcastChannel) and take the new files onto their own
//   disk at once, unless they changed the same file later themselves.
// The storage is laid out as the page's earlier versions (Emscripten's IDBFS) laid it out, so
// that the files they kept are found: a database named after the folder, one store, each file
// under its path with its time, mode and bytes.
'use strict';

// FS: the page's file system; folder: the disk's folder ("/disk"); events.replacing(name, gone)
// is called just before a file that another tab wrote (gone false) or deleted (gone true) changes
// on this tab's disk, events.changed({ written, deleted }) after.
function StellwrightDisk(FS, folder, events) {
  const kVersion = 21, kStore = 'FILE_DATA';
  const kept = new Map();  // name: the time (ms) of the file this tab shares with the storage
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(`stellwright:${folder}`) : null;
  let database = null;

  const pathOf = (name) => `${folder}/${name}`;
  const nameOf = (key) => (typeof key === 'string' && key.startsWith(`${folder}/`) ? key.slice(folder.length + 1) : null);
  // A file of the disk: not a temporary file (their names start with a dot), not in a folder.
  const isDiskName = (name) => !!name && !name.startsWith('.') && !name.includes('/');

  function done(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new DOMException('the write was abandoned', 'AbortError'));
    });
  }
  function open() {
    const request = indexedDB.open(folder, kVersion);
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(kStore) ? request.transaction.objectStore(kStore) : db.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    return done(request);
  }

  // The files of this tab's disk: name and time (ms).
  function localFiles() {
    const files = new Map();
    for (const name of FS.readdir(folder)) {
      if (!isDiskName(name)) continue;
      const stat = FS.stat(pathOf(name));
      if (FS.isFile(stat.mode)) files.set(name, stat.mtime.getTime());
    }
    return files;
  }
  function putLocal(name, entry) {
    FS.writeFile(pathOf(name), entry.contents);
    const time = entry.timestamp.getTime();
    FS.utime(pathOf(name), time, time);
    kept.set(name, time);
  }

  // Puts every kept file on the disk.
  async function load() {
    database = await open();
    const store = database.transaction(kStore, 'readonly').objectStore(kStore);
    const [keys, entries] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
    keys.forEach((key, k) => {
      const name = nameOf(key);
      if (isDiskName(name) && entries[k] && entries[k].contents) putLocal(name, entries[k]);
    });
  }

  // Takes the files that other tabs wrote or deleted onto this tab's disk, except where this tab
  // changed them later. Names absent from the storage were deleted.
  async function take(names) {
    if (!database || !names.length) return;
    const store = database.transaction(kStore, 'readonly').objectStore(kStore);
    const entries = await Promise.all(names.map((name) => done(store.get(pathOf(name)))));
    const local = localFiles();
    const written = [], deleted = [];
    names.forEach((name, k) => {
      const entry = entries[k], mine = local.get(name);
      const changedHere = mine !== undefined && mine !== kept.get(name);
      if (entry && entry.contents) {
        const time = entry.timestamp.getTime();
        if (time === mine) kept.set(name, time);
        if (time === mine || (changedHere && mine > time)) return;
        events.replacing(name, false);
        putLocal(name, entry);
        written.push(name);
      } else if (mine !== undefined && !changedHere) {
        events.replacing(name, true);
        FS.unlink(pathOf(name));
        kept.delete(name);
        deleted.push(name);
      } else {
        kept.delete(name);
      }
    });
    if (written.length || deleted.length) events.changed({ written, deleted });
  }

  // Writes what this tab changed since the last sync. Rejects with the storage's error (nothing
  // of this sync is kept then); files another tab wrote later than this tab come back here.
  async function sync() {
    if (!database) throw new Error('the browser\'s storage is not open');
    const local = localFiles();
    const changed = [...local.keys()].filter((name) => local.get(name) !== kept.get(name));
    const removed = [...kept.keys()].filter((name) => !local.has(name));
    if (!changed.length && !removed.length) return;
    const transaction = database.transaction(kStore, 'readwrite');
    const ending = finished(transaction);
    const store = transaction.objectStore(kStore);
    const stored = [], deleted = [], theirs = [];
    let failure = null;  // what refused a write (no room left), which abandons the whole sync
    for (const name of [...changed, ...removed]) {
      const mine = local.get(name);
      store.get(pathOf(name)).onsuccess = (event) => {
        const entry = event.target.result;
        const time = entry && entry.timestamp ? entry.timestamp.getTime() : null;
        try {
          if (mine !== undefined && (time === null || time <= mine)) {
            const stat = FS.stat(pathOf(name));
            store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(pathOf(name)) }, pathOf(name));
            stored.push(name);
          } else if (mine === undefined && time !== null && time === kept.get(name)) {
            store.delete(pathOf(name));
            deleted.push(name);
          } else if (time !== null) {
            theirs.push(name);  // written elsewhere after this tab's change: that one is newer
          }
        } catch (error) {
          if (!failure) failure = error;
          transaction.abort();
        }
      };
    }
    try {
      await ending;
    } catch (error) {
      throw failure || error || new Error('the write failed');
    }
    for (const name of stored) kept.set(name, local.get(name));
    for (const name of deleted) kept.delete(name);
    for (const name of removed) if (!theirs.includes(name)) kept.delete(name);
    if (channel && (stored.length || deleted.length)) channel.postMessage({ names: [...stored, ...deleted] });
    await take(theirs);
  }

  if (channel) channel.onmessage = (event) => take((event.data && event.data.names) || []).catch(() => {});
  // The files of this tab that differ from what it last shared (a quick fingerprint of the disk).
  function unsynced() {
    const local = localFiles();
    return [...local.keys()].some((name) => local.get(name) !== kept.get(name)) ||
           [...kept.keys()].some((name) => !local.has(name));
  }
  return { load, sync, unsynced };
}
