// Linked before the game's own JS (--pre-js): the browser side of the data folder and of
// the asset folder.
//
// /data, the game's data folder, lives in memory. Before main() starts, its files are read
// back from IndexedDB (database "tumble", store "files", one record per file path); after
// every save of the preferences store (flush) they are written there again. The log is left
// out: it would grow without end and be copied whole at every save. When the browser refuses
// IndexedDB (private windows, blocked storage, a full disk) the game still runs on the
// in-memory folder and Module.onStorageRefused(reason) tells the page.
Module.tumbleStorage = (function () {
  var dir = "/data";
  var skipped = { "tumble.log": true };
  var storage = { kept: false, reason: "", busy: false, again: false, db: null };

  storage.refuse = function (reason) {
    storage.kept = false;
    storage.reason = String(reason && reason.message ? reason.message : reason);
    err("storage: progress will not be kept: " + storage.reason);
    if (Module.onStorageRefused) Module.onStorageRefused(storage.reason);
  };

  function files() {
    return FS.readdir(dir).filter(function (name) {
      if (name === "." || name === ".." || skipped[name]) return false;
      return FS.isFile(FS.stat(dir + "/" + name).mode);
    });
  }

  // Writes every file of /data to IndexedDB and drops records of files no longer there, in
  // one transaction; a flush asked for while one runs becomes one more after it.
  storage.flush = function () {
    if (!storage.kept) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    function finished(error) {
      storage.busy = false;
      if (error) {
        storage.refuse(error);
        return;
      }
      if (Module.onStorageSaved) Module.onStorageSaved();
      if (storage.again) {
        storage.again = false;
        storage.flush();
      }
    }
    try {
      var tx = storage.db.transaction("files", "readwrite");
      var store = tx.objectStore("files");
      var present = {};
      files().forEach(function (name) {
        present[dir + "/" + name] = true;
        store.put(FS.readFile(dir + "/" + name), dir + "/" + name);
      });
      store.getAllKeys().onsuccess = function (e) {
        e.target.result.forEach(function (key) { if (!present[key]) store.delete(key); });
      };
      tx.oncomplete = function () { finished(null); };
      tx.onabort = tx.onerror = function () { finished(tx.error || "the write to IndexedDB was aborted"); };
    } catch (e) {
      finished(e);
    }
  };

  storage.load = function (done) {
    var ended = false;
    function end(error) {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      if (error) storage.refuse(error);
      else storage.kept = true;
      done();
    }
    // A database the browser neither opens nor refuses (another tab holding an upgrade)
    // must not keep the game from starting.
    var timer = setTimeout(function () { end("IndexedDB did not answer within 5 s"); }, 5000);
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser has no IndexedDB");
      var open = indexedDB.open("tumble", 1);
      open.onupgradeneeded = function () { open.result.createObjectStore("files"); };
      open.onerror = function () { end(open.error || "IndexedDB refused to open"); };
      open.onblocked = function () { end("IndexedDB is blocked by another tab"); };
      open.onsuccess = function () {
        storage.db = open.result;
        var tx = storage.db.transaction("files", "readonly");
        var store = tx.objectStore("files");
        var keys = store.getAllKeys(), values = store.getAll();
        tx.oncomplete = function () {
          try {
            for (var i = 0; i < keys.result.length; ++i) {
              var path = String(keys.result[i]);
              // Only plain files directly in the data folder are ours to restore.
              var name = path.slice(dir.length + 1);
              if (path.indexOf(dir + "/") !== 0 || name.indexOf("/") >= 0 || name === "." || name === "..") continue;
              FS.writeFile(path, new Uint8Array(values.result[i]));
            }
            end(null);
          } catch (e) {
            end(e);
          }
        };
        tx.onabort = tx.onerror = function () { end(tx.error || "reading IndexedDB failed"); };
      };
    } catch (e) {
      end(e);
    }
  };
  return storage;
})();

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  ENV.TUMBLE_DATA_DIR = "/data";
  ENV.TUMBLE_ASSETS = "/assets";
  FS.mkdir("/data");
  addRunDependency("tumble-storage");
  Module.tumbleStorage.load(function () { removeRunDependency("tumble-storage"); });
});

// SDL's browser audio calls this helper of later emscriptens, which ours lacks: it resumes
// the sound once the player first touches the page, as browsers only allow then.
var autoResumeAudioContext = function (context) {
  if (!context || context.state !== "suspended") return;
  var kinds = ["touchend", "mousedown", "keydown"];
  var resume = function () {
    context.resume();
    kinds.forEach(function (k) { document.removeEventListener(k, resume, true); });
  };
  kinds.forEach(function (k) { document.addEventListener(k, resume, true); });
};
