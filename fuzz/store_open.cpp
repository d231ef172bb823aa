// The progress store opened over whatever an earlier launch, a crash, a
// damaged disk or an odd user left in the data folder: raw bytes, a saved
// store with bytes changed in the file or in the WAL a crashed launch left,
// a file cut short, folders, FIFOs and links where files should be. Opening
// never crashes or hangs; a file moved aside is kept byte for byte; a store
// that says it saves does save; a store left whole reads back what was saved;
// every log entry is one line.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        // In memory when the system has a tmpfs: each commit syncs.
        char pattern[] = "/dev/shm/tread-fuzz-open-XXXXXX";
        const char* made = mkdtemp(pattern);
        char fallback[] = "/tmp/tread-fuzz-open-XXXXXX";
        if (!made) made = mkdtemp(fallback);
        if (!made) fuzz::Fail("mkdtemp");
        engine::Log::SetDefaultOutput(false);
        return fs::path(made);
    }();
    return folder;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Values an earlier launch saved: a few keys the input names.
std::map<std::string, int> Save(fuzz::Input& in, const std::string& path) {
    std::map<std::string, int> saved;
    auto store = engine::KeyValueStore::Open(path);
    for (int i = 0, n = 1 + static_cast<int>(in.Pick(6)); i < n; ++i) {
        std::string key = "k" + std::to_string(in.Pick(8));
        int value = in.Raw<int>();
        store->SetInt(key, value);
        saved[key] = value;
        if (in.Bool()) store->SetString("text" + std::to_string(i), std::string(in.Pick(600), 'x'));
    }
    FUZZ_CHECK(store->Close(), path);
    return saved;
}

// A launch that crashed after its last commits: they are in the WAL only.
void LeaveInTheLog(fuzz::Input& in, const std::string& path, std::map<std::string, int>& saved) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) fuzz::Fail("sqlite3_open", path);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (int i = 0, n = 1 + static_cast<int>(in.Pick(4)); i < n; ++i) {
        const std::string key = "k" + std::to_string(in.Pick(8));
        const int value = in.Raw<int>();
        const std::string sql = "INSERT OR REPLACE INTO kv VALUES(CAST('" + key + "' AS BLOB), 0, " +
                                std::to_string(value) + ")";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) saved[key] = value;
    }
    sqlite3_close(db);
}

// Changes bytes of a file at places the input picks; true when any changed.
bool Damage(fuzz::Input& in, const fs::path& file) {
    std::string bytes = ReadBytes(file);
    bool changed = false;
    for (int i = 0, n = static_cast<int>(in.Pick(5)); i < n && !bytes.empty(); ++i) {
        const size_t at = in.Raw<uint16_t>() % bytes.size();
        const char value = static_cast<char>(in.Byte());
        changed |= bytes[at] != value;
        bytes[at] = value;
    }
    if (changed) WriteBytes(file, bytes);
    return changed;
}

// Something other than a regular file, or nothing, at `path`.
void MakeOdd(size_t kind, const fs::path& path) {
    std::error_code ec;
    switch (kind) {
        case 1: fs::create_directory(path, ec); break;
        case 2: mkfifo(path.c_str(), 0644); break;
        case 3: fs::create_symlink("/dev/null", path, ec); break;
        case 4: fs::create_symlink(path.string() + ".missing", path, ec); break;
        case 5: WriteBytes(path, ""); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const fs::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = folder / "progress.db";
    const std::string path = file.string();

    std::map<std::string, int> saved;  // what must read back if nothing was damaged
    bool whole = false;
    switch (in.Pick(5)) {
        case 0: WriteBytes(file, in.Rest()); break;
        case 1:
            saved = Save(in, path);
            whole = !Damage(in, file);
            break;
        case 2: {
            saved = Save(in, path);
            LeaveInTheLog(in, path, saved);
            const bool inFile = in.Bool();
            whole = !Damage(in, inFile ? file : fs::path(path + "-wal"));
            break;
        }
        case 3: {
            saved = Save(in, path);
            const auto length = fs::file_size(file, ec);
            if (!ec && length > 0) fs::resize_file(file, in.Raw<uint16_t>() % length, ec);
            break;
        }
        case 4:
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) MakeOdd(in.Pick(6), path + suffix);
            break;
    }
    struct stat before {};
    const bool regular = lstat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    const std::string bytesBefore = regular ? ReadBytes(file) : std::string();

    engine::LogCapture log;
    auto store = engine::KeyValueStore::Open(path);
    FUZZ_CHECK(store != nullptr, path);
    for (const engine::LogEntry& entry : log.Entries())
        FUZZ_CHECK(entry.message.find_first_of("\n\r") == std::string::npos, entry.message);

    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos || name.find("-wal") != std::string::npos ||
            name.find("-journal") != std::string::npos)
            continue;
        movedAside = true;
        FUZZ_CHECK(ReadBytes(entry.path()) == bytesBefore, name);
    }
    if (whole && !movedAside) {
        for (const auto& [key, value] : saved) FUZZ_CHECK(store->GetInt(key, value ^ 1) == value, key);
    }
    if (store->IsPersistent()) {
        store->SetInt("after", 41);
        FUZZ_CHECK(store->Commit(), path);
        FUZZ_CHECK(store->Close(), path);
        store.reset();
        store = engine::KeyValueStore::Open(path);
        FUZZ_CHECK(store->GetInt("after") == 41, path);
    }
    return 0;
}
