#pragma once
// The embedded engine: an SQLite file through the sqlite3 C API. Every text passes through the
// T-SQL translation first, so callers keep writing the suite's statements.

#include "data/db/Engine.h"

#include <QHash>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class SqliteEngine final : public Engine {
public:
    SqliteEngine();
    ~SqliteEngine() override;

    // How long a writer waits for another process's lock before giving up.
    static constexpr int kBusyTimeoutMs = 5000;

    void open(const QString& path, int connectTimeoutSeconds) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    QVector<ResultSet> run(const QString& sql, const Params& params, int timeoutSeconds) override;
    void fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink) override;
    PreparedStatement prepare(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QString defaultDatabase() const override { return m_path; }

    sqlite3* handle() const { return m_db; }

private:
    struct CachedStatement;
    ResultSet step(sqlite3_stmt* stmt, CachedStatement* cached, const QString& text);
    // Hands the rows to the sink; returns the column count (0: a statement without rows).
    int stepInto(sqlite3_stmt* stmt, CachedStatement* cached, const QString& text, RowSink& sink);
    std::shared_ptr<CachedStatement> cachedStatement(const QString& sql) const;
    std::shared_ptr<CachedStatement> singleStatement(const QString& sql);
    std::shared_ptr<CachedStatement> prepareSingle(const QString& sql);
    void remember(const QString& sql, const std::shared_ptr<CachedStatement>& statement);
    void startDeadline(int timeoutSeconds);
    void bind(sqlite3_stmt* stmt, const Params& params, const QString& text);
    [[noreturn]] void fail(int rc, const QString& sql);
    void execPlain(const char* sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    qint64 m_deadlineMs = 0;  // statement deadline for the progress handler, 0 = none
    // Prepared statements of texts run before; the board and the helpers repeat the same texts.
    QHash<QString, std::shared_ptr<CachedStatement>> m_cache;
    static int progress(void* self);
};

}  // namespace db
