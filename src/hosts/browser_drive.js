// The page's folders in the browser's storage (IndexedDB), one record a
// file. Drive C: is shared by every tab of the page: a tab stores the files
// it changed, and removes or renames a file only when the user asks in the
// panel; the tabs' storage work runs one piece at a time under a lock they
// share; a tab tells the others when it stored, and they take the new
// files into their drive at once. The folder of the
// copies of unsaved work is kept as the editor leaves it, looked at once a
// second, since the editor writes a copy there within a second of a change.
// The records keep the form emscripten's IDBFS gave them (a database named
// after the folder, the store FILE_DATA, keyed by path), so files kept by
// earlier versions of the page are found.
Module.kalderDrive = (() => {
  const STORE = 'FILE_DATA';
  const VERSION = 21;
  const LOCK = 'kalder-drive';
  // Storage work that has not ended in this time has failed.
  const PATIENCE_MS = 5000;
  const COPIES_EVERY_MS = 1000;

  let persistenceAsked = false;

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) {
      if (a[i] !== b[i]) return false;
    }
    return true;
  }

  function sameRecord(a, b) {
    if (a.mode !== b.mode) return false;
    if (!a.contents || !b.contents) return !a.contents && !b.contents;
    return sameBytes(a.contents, b.contents);
  }

  // The name in folder dir that is name on drive C:, or null: the same
  // name, else one that differs from it only in the case of its letters,
  // which DOS does not tell apart.
  function named(dir, name) {
    const upper = text => text.replace(/[a-z]+/g, letters => letters.toUpperCase());
    const names = FS.readdir(dir).filter(entry => entry !== '.' && entry !== '..');
    if (names.includes(name)) return name;
    return names.find(entry => upper(entry) === upper(name)) || null;
  }

  // The runtime's rename over an existing file leaves the file it replaced
  // in its table of names, where a file made again under that name lands:
  // found by its path, then, but in no listing of its folder. A save
  // renames its new file over the old one, so the replaced file is let go
  // of with the rename.
  function mendRename() {
    const rename = FS.rename;
    FS.rename = (from, to) => {
      let replaced = null;
      try {
        replaced = FS.lookupPath(to).node;
      } catch (error) {
        // Nothing there to replace.
      }
      rename(from, to);
      if (replaced && replaced !== FS.lookupPath(to).node) FS.hashRemoveNode(replaced);
    };
  }

  // Runs work(signal) while no other tab's storage work runs. Rejects when
  // it has not ended within PATIENCE_MS; signal then tells the work to give
  // up. Without the lock (a page served insecurely) each piece of work is
  // still one transaction, which IndexedDB runs one at a time.
  function exclusive(lock, work) {
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), PATIENCE_MS);
    const late = new Promise((resolve, reject) => {
      giveUp.signal.addEventListener('abort', () => reject(new Error('the browser\'s storage did not answer')));
    });
    const run = navigator.locks ? navigator.locks.request(lock, {signal: giveUp.signal}, () => work(giveUp.signal))
                                : work(giveUp.signal);
    return Promise.race([run, late]).finally(() => clearTimeout(timer));
  }

  function transactionDone(transaction, signal) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error('the storage transaction was aborted'));
      signal.addEventListener('abort', () => {
        try {
          transaction.abort();
        } catch (error) {
          // Already committed or ended.
        }
      });
    });
  }

  // Asked once, the first time a file is kept: the browser may then keep
  // the files even when its disk runs short.
  function askToPersist() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persist().then(kept => kept, () => false).then(kept => {
      if (!kept && Module.onStorageNotPersistent) Module.onStorageNotPersistent();
    });
  }

  // The folder root in the browser's storage: shared, as drive C: is, or
  // kept as this tab leaves it.
  function storedFolder(root, shared) {
    const lock = LOCK + ':' + root;
    let connection = null;  // a promise of the open database
    let channel = null;
    // Each path's record as this tab last read or wrote it in the storage.
    const known = new Map();

    function localRecord(path) {
      const found = FS.analyzePath(path);
      if (!found.exists) return null;
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) return {timestamp: stat.mtime, mode: stat.mode};
      if (FS.isFile(stat.mode)) return {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
      return null;
    }

    // Every directory and file of the folder, by path.
    function localRecords() {
      const records = new Map();
      const walk = dir => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          const record = localRecord(path);
          if (!record) continue;
          records.set(path, record);
          if (!record.contents) walk(path);
        }
      };
      walk(root);
      return records;
    }

    function putLocal(path, record) {
      if (!record.contents) {
        FS.mkdirTree(path, record.mode);
        return;
      }
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      if (FS.analyzePath(path).exists) FS.unlink(path);
      FS.writeFile(path, record.contents);
      FS.chmod(path, record.mode);
      FS.utime(path, +record.timestamp, +record.timestamp);
    }

    function removeLocal(path) {
      const record = localRecord(path);
      if (record && record.contents) FS.unlink(path);
    }

    function database() {
      if (!connection) {
        connection = new Promise((resolve, reject) => {
          const opening = indexedDB.open(root, VERSION);
          opening.onupgradeneeded = () => {
            const db = opening.result;
            const files = db.objectStoreNames.contains(STORE) ? opening.transaction.objectStore(STORE)
                                                              : db.createObjectStore(STORE);
            if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
          };
          opening.onsuccess = () => {
            const db = opening.result;
            // The storage cleared or taken over elsewhere: let go of it, and
            // open it again when next needed.
            db.onversionchange = () => { db.close(); connection = null; };
            db.onclose = () => { connection = null; };
            resolve(db);
          };
          opening.onerror = () => reject(opening.error);
        });
        connection.catch(() => { connection = null; });
      }
      return connection;
    }

    async function readStored(signal) {
      const db = await database();
      if (signal.aborted) throw new Error('given up');
      const transaction = db.transaction([STORE], 'readonly');
      const done = transactionDone(transaction, signal);
      const records = new Map();
      const cursor = transaction.objectStore(STORE).openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        if (typeof at.key === 'string' && at.key.startsWith(root + '/')) records.set(at.key, at.value);
        at.continue();
      };
      await done;
      return records;
    }

    async function writeStored(records, removed, signal) {
      const db = await database();
      if (signal.aborted) throw new Error('given up');
      const transaction = db.transaction([STORE], 'readwrite');
      const done = transactionDone(transaction, signal);
      try {
        const files = transaction.objectStore(STORE);
        records.forEach((record, path) => files.put(record, path));
        removed.forEach(path => files.delete(path));
      } catch (error) {
        try {
          transaction.abort();
        } catch (ignored) {
          // It ended with the error.
        }
        done.catch(() => {});
        throw error;
      }
      await done;
    }

    // Takes what another tab stored into the folder. A file this tab changed
    // and has not stored yet stays as it is: its store comes later and wins.
    function takeStored(stored) {
      let changed = false;
      stored.forEach((record, path) => {
        const before = known.get(path);
        if (before && sameRecord(before, record)) return;
        const local = localRecord(path);
        if (!local || (before && sameRecord(before, local)) || (!before && !record.contents)) {
          putLocal(path, record);
          changed = true;
        }
        known.set(path, record);
      });
      known.forEach((record, path) => {
        if (stored.has(path)) return;
        const local = localRecord(path);
        if (local && sameRecord(local, record)) {
          removeLocal(path);
          changed = true;
        }
        known.delete(path);
      });
      return changed;
    }

    // Reads the storage again and takes in what changed there; false when
    // the storage failed or did not answer.
    async function refresh() {
      let changed = false;
      try {
        await exclusive(lock, async signal => { changed = takeStored(await readStored(signal)); });
      } catch (error) {
        return false;
      }
      if (changed && Module.onFilesChanged) Module.onFilesChanged(true);
      return true;
    }

    // Removes the file at path, or with to renames it to that path, in the
    // storage and in the folder, while it holds the bytes seen, those the
    // user was asked about. 'done'; 'changed' when it holds other bytes by
    // now or is gone (saved or removed since, here or in another tab: that
    // stays); 'taken' when to is another file's name; 'failed' when the
    // storage failed, which changes nothing.
    async function change(path, seen, to) {
      let outcome = 'done';
      let changed = false;
      try {
        await exclusive(lock, async signal => {
          changed = takeStored(await readStored(signal));
          const record = localRecord(path);
          if (!record || !record.contents || !sameBytes(record.contents, seen)) {
            outcome = 'changed';
            return;
          }
          const dir = path.slice(0, path.lastIndexOf('/'));
          const taken = to ? named(dir, to.slice(to.lastIndexOf('/') + 1)) : null;
          if (taken && dir + '/' + taken !== path) {
            outcome = 'taken';
            return;
          }
          await writeStored(to ? new Map([[to, record]]) : new Map(), [path], signal);
          known.delete(path);
          if (to) known.set(to, record);
          changed = true;
          // The editor may have saved the file meanwhile: that save is
          // stored next, and stays.
          const now = localRecord(path);
          const untouched = now && sameRecord(now, record);
          if (to && untouched) FS.rename(path, to);
          else if (to) putLocal(to, record);
          else if (untouched) removeLocal(path);
        });
      } catch (error) {
        outcome = 'failed';
      }
      if (changed && Module.onFilesChanged) Module.onFilesChanged(true);
      if (outcome === 'done' && channel) channel.postMessage('stored');
      return outcome;
    }

    return {
      root,

      // Makes root a folder with every file kept for it; false when the
      // browser gives no storage.
      async open() {
        FS.mkdirTree(root);
        try {
          await exclusive(lock, async signal => { takeStored(await readStored(signal)); });
        } catch (error) {
          return false;
        }
        if (shared && typeof BroadcastChannel === 'function') {
          channel = new BroadcastChannel(lock);
          channel.onmessage = () => refresh();
        }
        if (shared) document.addEventListener('visibilitychange', () => { if (!document.hidden) refresh(); });
        return true;
      },

      // Keeps every file that changed since it was last read or kept (and
      // in a folder not shared, forgets the files removed). True once they
      // are kept; when they cannot be, a shared folder's files are put back
      // as they were kept before (or removed, if they are new) and the answer
      // is false.
      async store() {
        const changes = new Map();
        const removed = [];
        try {
          await exclusive(lock, async signal => {
            const local = localRecords();
            local.forEach((record, path) => {
              const before = known.get(path);
              if (!before || !sameRecord(before, record)) changes.set(path, record);
            });
            if (!shared) known.forEach((record, path) => { if (!local.has(path)) removed.push(path); });
            if (changes.size === 0 && removed.length === 0) return;
            await writeStored(changes, removed, signal);
            changes.forEach((record, path) => known.set(path, record));
            removed.forEach(path => known.delete(path));
          });
        } catch (error) {
          if (shared) {
            localRecords().forEach((record, path) => {
              const before = known.get(path);
              if (!before) removeLocal(path);
              else if (!sameRecord(before, record)) putLocal(path, before);
            });
          }
          return false;
        }
        if (changes.size > 0) {
          if (channel) channel.postMessage('stored');
          askToPersist();
        }
        return true;
      },

      refresh,
      change,
    };
  }

  let drive = null;
  let copies = null;
  let copiesBusy = false;

  return {
    // Opens drive C: at driveRoot and the folder of the copies of unsaved
    // work at copiesRoot; false when the browser gives no storage.
    async open(driveRoot, copiesRoot) {
      mendRename();
      drive = storedFolder(driveRoot, true);
      copies = storedFolder(copiesRoot, false);
      if (!await drive.open() || !await copies.open()) return false;
      setInterval(() => {
        if (copiesBusy) return;
        copiesBusy = true;
        copies.store().finally(() => { copiesBusy = false; });
      }, COPIES_EVERY_MS);
      return true;
    },
    store: () => drive.store(),
    refresh: () => drive.refresh(),
    remove: (path, seen) => drive.change(path, seen, null),
    rename: (from, to, seen) => drive.change(from, seen, to),
    named,
    // The copies of unsaved work kept from before, newest first: the set's
    // name each was made for and when.
    copies() {
      return FS.readdir(copies.root)
        .filter(name => /^.+-\d{8}-\d{6}\.col$/i.test(name))
        .map(name => ({set: name.replace(/-\d{8}-\d{6}\.col$/i, ''), at: FS.stat(copies.root + '/' + name).mtime}))
        .sort((a, b) => b.at - a.at);
    },
  };
})();
