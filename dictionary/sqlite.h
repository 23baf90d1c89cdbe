// A small RAII layer over SQLite 3. Statements are prepared once and reset for reuse;
// values are always bound, never spliced into SQL.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace wl::sql {

class Error : public std::runtime_error {
  public:
    // A code of the program's own: the file is a database, but not of the form asked for.
    static constexpr int kWrongForm = 0x1000;
    // `code` is SQLite's primary result code, kWrongForm, or 0 when the error is not
    // SQLite's own.
    explicit Error(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    // What went wrong with the store in `file`, in words for a player rather than
    // SQLite's own text.
    std::string plain(std::string_view file) const { return plain(file, "The dictionary"); }
    // The same for another store, named as `subject` ("The record of games").
    std::string plain(std::string_view file, std::string_view subject) const;
    // Another program holds the store; trying again later may succeed.
    bool busy() const;
    // The database's own rules (a constraint or a trigger) refused a row: the statement
    // failed, but the transaction goes on.
    bool rowRefused() const;
    // The disk, or the size the database may grow to, is full.
    bool full() const;
    // The file is damaged, or is not the database asked for: writing it can only do harm.
    bool damaged() const;

  private:
    int code_;
};

class Database {
  public:
    enum Mode { ReadWrite, ReadWriteCreate, ReadOnly };
    Database(const std::string& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Resets the statement when it goes out of scope, on every path, so that a failed
    // step does not leave it busy for the next use.
    class Use {
      public:
        explicit Use(Statement& s) : s_(s) {}
        ~Use() { s_.reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        Statement& s_;
    };

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, long long value);
    Statement& bindReal(int index, double value);
    bool step();  // true while a row is available
    void run();   // steps to completion and resets
    void reset();
    std::string_view text(int column) const;
    long long integer(int column) const;
    double real(int column) const;

  private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back in its destructor unless committed.
class Transaction {
  public:
    enum Start { Deferred, Immediate };  // Immediate takes the write lock at once
    explicit Transaction(Database& db, Start start = Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace wl::sql
