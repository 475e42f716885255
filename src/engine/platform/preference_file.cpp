/*
 * Keeps keys and values in one SQLite table, which is read whole at opening and then updated with
 * the changed keys in one transaction. SQLite results that go through `check` are thrown as
 * `DatabaseError` when they mean failure; `open` and `save` catch that and return a `Failure`
 * instead. Statements live in inner scopes, so that they are finalised before the database closes.
 * Only errors that count as corruption make `open` move the file away; a locked or read-only file
 * stays where it is.
 */
#include "engine/platform/preference_file.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"

#include <sqlite3.h>

#include <cmath>

namespace engine {
namespace {

constexpr int lockWaitMilliseconds = 2000;

struct DatabaseError {
    int code;
    std::string message;

    /// A plain SQL error from our fixed statements means that the file holds some other table.
    bool isCorruption() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }
};

// Call it straight after the SQLite call it judges, since `sqlite3_errmsg` describes the
// connection's latest one. SQLITE_ROW and SQLITE_DONE are how a step reports success, so they are
// passed back.
int check(sqlite3* database, int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw DatabaseError{code, sqlite3_errmsg(database)};
    return code;
}

void execute(sqlite3* database, const char* sql) {
    check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        // If this throws, the destructor does not run, but SQLite has then left `statement_` null
        // and there is nothing to finalise.
        check(database, sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// The arguments are not copied.
    template <class... Arguments>
    void run(const Arguments&... arguments) {
        // SQLite numbers parameters from 1, so the first argument gets place 1 and the second 2.
        int place = 0;
        (check(database_, bind(++place, arguments)), ...);
        nextRow();
        // Lets the same statement run again with new arguments. A failed step throws past this,
        // and the destructor cleans up.
        sqlite3_reset(statement_);
    }

    bool nextRow() { return check(database_, sqlite3_step(statement_)) == SQLITE_ROW; }

    std::string text(int column) const {
        // The length is asked for after the bytes, because fetching them may convert the value. A
        // value of no length gives a null pointer and 0, which makes an empty string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return {bytes, bytes + sqlite3_column_bytes(statement_, column)};
    }

    PreferenceValue value(int column) const {
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement_, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, column);
        case SQLITE_NULL: // What SQLite makes of a NaN.
            return double{NAN};
        default:
            return text(column);
        }
    }

private:
    int bind(int place, std::int64_t number) { return sqlite3_bind_int64(statement_, place, number); }
    int bind(int place, double number) { return sqlite3_bind_double(statement_, place, number); }
    int bind(int place, const std::string& text) {
        return sqlite3_bind_text64(statement_, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Takes the first free name, so earlier corrupt files are kept: `a.db.corrupt`, then
// `a.db.corrupt-2`, then `a.db.corrupt-3`.
Result<std::string> setAside(const std::filesystem::path& path) {
    std::string name = path.string() + ".corrupt";
    for (int number = 2; Files::exists(name); ++number)
        name = fmt::format("{}.corrupt-{}", path.string(), number);
    std::error_code error;
    std::filesystem::rename(path, name, error);
    if (error)
        return Failure{fmt::format("Cannot set the corrupt {} aside: {}", path.string(), error.message())};
    return name;
}

} // namespace

void PreferenceFile::Close::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

PreferenceFile::PreferenceFile(const std::filesystem::path& path) {
    sqlite3* database = nullptr;
    const int code = sqlite3_open(path.c_str(), &database);
    // Owned before the check, since SQLite usually hands out a handle even when opening fails, and
    // that must be closed too.
    database_.reset(database);
    check(database, code);
    sqlite3_busy_timeout(database, lockWaitMilliseconds);
}

Result<PreferenceFile> PreferenceFile::open(const std::filesystem::path& path, PreferenceValues& values) {
    // Two passes at most: if the fresh file is found corrupt as well, the second pass returns a
    // failure. `values` is assigned only after a complete load, so a failure leaves it as it was.
    for (bool mayStartAfresh = true;; mayStartAfresh = false) {
        try {
            PreferenceFile file(path);
            values = file.load();
            return file;
        } catch (const DatabaseError& error) {
            if (!error.isCorruption() || !mayStartAfresh)
                return Failure{fmt::format("Cannot open {}: {}", path.string(), error.message)};
            // Unwinding has already destroyed `file`, so the database is closed before it is
            // renamed.
            const Result<std::string> newName = setAside(path);
            if (!newName)
                return Failure{newName.error()};
            Log::warning("The saved data is corrupt ({}) and has been set aside as {}", error.message, *newName);
        }
    }
}

PreferenceValues PreferenceFile::load() {
    sqlite3* database = database_.get();
    // The argument 1 ends the check at the first problem. A sound file gives the single row "ok".
    if (Statement health(database, "PRAGMA integrity_check(1)"); health.nextRow() && health.text(0) != "ok")
        throw DatabaseError{SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT)};
    // SQLite may open a write-protected file for reading without an error, and creating a table
    // that exists would not reveal it either. Without this test the first sign would be a failed
    // save.
    if (sqlite3_db_readonly(database, "main"))
        throw DatabaseError{SQLITE_READONLY, "it is read-only"};
    // `value` has no declared type, so numbers are stored as they were bound: a real 3.0 stays a
    // real and does not come back as an integer.
    execute(database, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)");

    PreferenceValues values;
    for (Statement rows(database, "SELECT key, value FROM preferences"); rows.nextRow();)
        values.emplace(rows.text(0), rows.value(1));
    return values;
}

Result<> PreferenceFile::save(const std::set<std::string>& keys, const PreferenceValues& values) {
    sqlite3* database = database_.get();
    try {
        // Takes the write lock at the start, so waiting for another connection happens before any
        // key is written.
        execute(database, "BEGIN IMMEDIATE");
        Statement put(database, "INSERT OR REPLACE INTO preferences VALUES (?, ?)");
        Statement drop(database, "DELETE FROM preferences WHERE key = ?");
        for (const std::string& key : keys) {
            if (const auto found = values.find(key); found != values.end())
                std::visit([&](const auto& value) { put.run(key, value); }, found->second);
            else
                drop.run(key);
        }
        execute(database, "COMMIT");
        return {};
    } catch (const DatabaseError& error) {
        // Some errors have rolled back already, so this one's own outcome says nothing.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return Failure{error.message};
    }
}

} // namespace engine
