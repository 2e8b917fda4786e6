// The page's folders in the browser's storage (IndexedDB), one record a
// file. Drive C: is shared by every tab of the page: a tab stores the files
// it changed and removes nothing; the tabs' storage work runs one piece at
// a time under a lock they share; a tab tells the others when it stored,
// and they take the new files into their drive at once. The folder of the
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

  function sameRecord(a, b) {
    if (a.mode !== b.mode) return false;
    if (!a.contents || !b.contents) return !a.contents && !b.contents;
    if (a.contents.length !== b.contents.length) return false;
    for (let i = 0; i < a.contents.length; ++i) {
      if (a.contents[i] !== b.contents[i]) return false;
    }
    return true;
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

    // Reads the storage again and takes in what changed there.
    async function refresh() {
      let changed = false;
      try {
        await exclusive(lock, async signal => { changed = takeStored(await readStored(signal)); });
      } catch (error) {
        return;
      }
      if (changed && Module.onFilesChanged) Module.onFilesChanged(true);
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
    };
  }

  let drive = null;
  let copies = null;
  let copiesBusy = false;

  return {
    // Opens drive C: at driveRoot and the folder of the copies of unsaved
    // work at copiesRoot; false when the browser gives no storage.
    async open(driveRoot, copiesRoot) {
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
