#pragma once
// The persisted key-value store: integers, floats and strings under string
// keys, kept in a SQLite file. The whole table lives in memory so reads cost a
// hash lookup; writes are collected and reach the file together at Commit().
#include <functional>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // Schema version written to the file's user_version.
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the file (and its missing parent folders). Never throws
    // and never returns null: a damaged file is moved aside and replaced, an
    // unwritable place or a file from a newer version gives a store whose
    // changes stay in memory. Every such case is logged. A writable file is
    // this store's alone until it closes: another Open of it, in this process
    // or another, waits up to 3 s and then keeps its values in memory.
    static std::unique_ptr<KeyValueStore> Open(const std::string& filePath);
    // A store that never touches the disk (tests, tools, fallback).
    static std::unique_ptr<KeyValueStore> InMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Reads; a key that is absent or holds another kind gives `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // True when the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    enum class Kind { Absent, Int, Float, String };
    // What the key holds.
    Kind KindOf(std::string_view key) const;

    // Writes replace any earlier value of any kind; seen by reads at once,
    // in the file after the next Commit().
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful commit in one
    // transaction, then folds the write-ahead log back into the file so it
    // never outgrows one commit. Cheap when nothing changed; never waits for
    // a lock (the file is this store's alone while it is open). Returns false
    // when changes are still only in memory (the failure is logged once per
    // kind; the changes are retried by the next commit).
    bool Commit();
    // Commits, then lets go of the file so another launch can open it; the
    // values stay readable, later changes stay in memory. True when every
    // change reached the file.
    bool Close();

    // The file asked for at Open; empty for InMemory().
    const std::string& Path() const { return path_; }
    // True when commits reach the file.
    bool IsPersistent() const;
    // True when values were read from a file that this store never writes
    // (written by a newer version, or not writable).
    bool IsReadOnly() const { return readOnly_; }

private:
    struct Connection;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    KeyValueStore();
    void Put(std::string_view key, Value value);
    void MarkDirty(std::string_view key);
    bool WriteChanges();
    int WriteOnce(const char*& step, std::string& message);  // a SQLite result code

    std::string path_;
    std::unique_ptr<Connection> connection_;  // null: memory only
    bool readOnly_ = false;
    ValueMap values_;
    KeySet dirty_;               // keys set or deleted since the last commit
    bool clearAll_ = false;      // DeleteAll since the last commit
    std::set<int> loggedFailures_;      // commit failure kinds already reported
    std::set<int> loggedFoldFailures_;  // the same for folding the log back
};

}  // namespace engine
