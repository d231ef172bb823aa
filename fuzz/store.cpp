// The progress store against a model: random writes, deletes, commits and
// reopenings; what a read gives always matches what a plain map says.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzInput.h"

namespace {

using Value = std::variant<int, float, std::string>;
using Model = std::map<std::string, Value>;

// The lambda runs on the first call alone, so every input in the process shares one directory and
// one file. That is why each run has to remove the old files before it opens the store.
const std::string& FilePath() {
    static const std::string path = [] {
        // In memory when the system has a tmpfs: each commit syncs.
        char pattern[] = "/dev/shm/tread-fuzz-store-XXXXXX";
        // mkdtemp fills in the template in place and returns a pointer into that same array. Both
        // arrays therefore have to live until the string is built in the return.
        const char* made = mkdtemp(pattern);
        char fallback[] = "/tmp/tread-fuzz-store-XXXXXX";
        if (!made) made = mkdtemp(fallback);
        if (!made) fuzz::Fail("mkdtemp");
        engine::Log::SetDefaultOutput(false);
        return std::string(made) + "/progress.db";
    }();
    return path;
}

void RemoveFiles(const std::string& path) {
    std::error_code ec;
    // The side files must go along with the database, or one input's leftovers could reach the
    // next. The error code overload keeps a file that is not there from throwing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
}

// Compares bits rather than values, so 0.0 and -0.0 count as different.
bool SameFloat(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;  // NaN is kept as NULL: any NaN reads back
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Checks one key both ways: a key the model lacks must be absent from the store, and a key it has
// must read back with the type last written.
void Expect(const engine::KeyValueStore& store, const Model& model, const std::string& key) {
    auto it = model.find(key);
    if (it == model.end()) {
        FUZZ_CHECK(!store.HasKey(key), key);
        return;
    }
    FUZZ_CHECK(store.HasKey(key), key);
    if (const int* i = std::get_if<int>(&it->second)) {
        // Flipping the lowest bit makes a default that can't equal the stored value: for a stored
        // 4 it is 5. A store that wrongly falls back to the default is thus caught.
        FUZZ_CHECK(store.GetInt(key, *i ^ 1) == *i, key);
    } else if (const float* f = std::get_if<float>(&it->second)) {
        FUZZ_CHECK(SameFloat(store.GetFloat(key, 0.5f), *f), key);
    } else {
        FUZZ_CHECK(store.GetString(key, "\x01not") == std::get<std::string>(it->second), key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string& path = FilePath();
    RemoveFiles(path);
    auto store = engine::KeyValueStore::Open(path);
    FUZZ_CHECK(store->IsPersistent(), path);
    // `model` is what the open store should show now, `saved` what the last successful commit left
    // on disk.
    Model model, saved;
    for (int step = 0; step < 200 && !in.Empty(); ++step) {
        // Few distinct keys, so operations meet the same keys again.
        std::string key = in.Pick(4) == 0 ? in.Text(8) : std::string(1, static_cast<char>('a' + in.Pick(6)));
        switch (in.Pick(8)) {
            case 0:
            case 1: {
                int v = in.Raw<int>();
                store->SetInt(key, v);
                model[key] = v;
                break;
            }
            case 2: {
                float v = in.Raw<float>();
                store->SetFloat(key, v);
                model[key] = v;
                break;
            }
            case 3: {
                std::string v = in.Text();
                store->SetString(key, v);
                model[key] = v;
                break;
            }
            case 4:
                store->DeleteKey(key);
                model.erase(key);
                break;
            case 5:
                // The second draw keeps wipes rarer than the other operations, so the store has
                // time to fill.
                if (in.Pick(8) == 0) {
                    store->DeleteAll();
                    model.clear();
                }
                break;
            case 6:
                FUZZ_CHECK(store->Commit(), path);
                saved = model;
                break;
            case 7:
                // A launch that ends without a commit loses what it changed.
                if (in.Bool()) {
                    FUZZ_CHECK(store->Commit(), path);
                    saved = model;
                }
                // The old store is let go before the path is opened again; a plain assignment
                // would open the second while the first still held the file.
                store.reset();
                store = engine::KeyValueStore::Open(path);
                FUZZ_CHECK(store->IsPersistent(), path);
                // Uncommitted changes are rolled back in the model too. After a=1, a commit, a=2
                // and a reopening without a commit, `a` must read 1.
                model = saved;
                for (const auto& [k, v] : model) Expect(*store, model, k);
                break;
        }
        // Runs after every kind of step, so a key just deleted or wiped is also checked for
        // absence.
        Expect(*store, model, key);
    }
    // With this commit the reopened store must match `model`, not the older `saved`.
    FUZZ_CHECK(store->Commit(), path);
    store.reset();
    store = engine::KeyValueStore::Open(path);
    for (const auto& [k, v] : model) Expect(*store, model, k);
    return 0;
}
