/*
 * Wraps SQLite's connection, prepared statement and transaction in owning objects whose failures
 * become Error exceptions carrying SQLite's message and primary result code. A Statement keeps a
 * reference to its Database, which must outlive it. A Transaction issues BEGIN when made and
 * ROLLBACK when destroyed unless its commit succeeded.
 */
#include "dictionary/sqlite.h"

#include <sqlite3.h>

namespace wl::sql {

namespace {
// SQLite's own words only: the statement that failed means nothing to a player.
[[noreturn]] void fail(sqlite3* db) {
    // Masking with 0xff turns an extended result code into its primary one, such as
    // SQLITE_IOERR_READ into SQLITE_IOERR, which is what the Error checks compare against; with no
    // connection the failure is taken as lack of memory.
    throw Error(db ? sqlite3_errmsg(db) : "out of memory",
                db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM);
}
}  // namespace

bool Error::busy() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

bool Error::rowRefused() const {
    return code_ == SQLITE_CONSTRAINT;
}

bool Error::full() const {
    return code_ == SQLITE_FULL;
}

bool Error::damaged() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB || code_ == kWrongForm;
}

std::string Error::plain(std::string_view file, std::string_view subject) const {
    const std::string store = std::string(subject) + " " + std::string(file);
    switch (code_) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return store + " is in use by another program.";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return store + " is damaged.";
        case kWrongForm:
            return store + " is a database, but not one of the game's dictionaries.";
        case SQLITE_CANTOPEN:
            return store + " cannot be opened.";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return store + " cannot be written.";
        case SQLITE_FULL:
            return "The disk is full: " + store + " cannot grow.";
        case SQLITE_IOERR:
            return store + " cannot be read or written.";
        case SQLITE_NOMEM:
            return "There is not enough memory for " + std::string(file) + ".";
        default:
            return store + " cannot be used: " + what() + ".";
    }
}

Database::Database(const std::string& path, Mode mode) {
    const int flags = mode == ReadOnly          ? SQLITE_OPEN_READONLY
                      : mode == ReadWriteCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message is copied before sqlite3_close frees it; a handle handed back by a failed
        // open still has to be closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(message, code);
    }
    // Waits up to two seconds for another connection's lock before a step reports SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_);
}

Statement::Statement(Database& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) fail(db.handle());
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call;
    // parameter indexes count from 1.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_.handle());
    return *this;
}

Statement& Statement::bind(int index, long long value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_.handle());
    return *this;
}

Statement& Statement::bindReal(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail(db_.handle());
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_.handle());
}

void Statement::run() {
    while (step()) {
    }
    // Reset also clears the bindings, so each run must bind its values again; if a step throws,
    // this reset is not reached.
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    // A NULL column gives an empty view, the same as an empty text; the view stays valid only
    // until the next step, reset or finalize.
    if (!p) return {};
    return {reinterpret_cast<const char*>(p),
            static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

long long Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

Transaction::Transaction(Database& db, Start start) : db_(db) {
    db_.exec(start == Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    // Errors of the rollback are ignored, since a destructor must not throw.
    if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT succeeds: a failed commit throws with done_ still false, so the
    // destructor rolls back.
    done_ = true;
}

}  // namespace wl::sql
