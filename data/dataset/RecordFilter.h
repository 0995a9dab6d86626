#pragma once
// The client-side filter of a dataset: a condition text read once into a tree, then tested against
// rows in memory. Conditions compare a field with a value (=, <>, <, >, <=, >=, LIKE, IS NULL) and
// combine with AND, OR, NOT and parentheses. Values: 'text' ('' for a quote), numbers with a ".",
// #date# as the desktop dialect writes it (#12/14/2026#, #12/14/2026 13:05:00#, or #2026-12-14#),
// NULL, TRUE and FALSE. LIKE takes "*" or "%" at the start and/or the end of its text; on a field
// that holds no text it compares the text the embedded engine makes of the value ("2026-03-05
// 12:30:00", "2.0"). Texts compare without regard to case, and the four i's (I, ı, İ, i) count as
// one letter, which is looser than the company database's Turkish collation. Parentheses and NOTs
// nest at most 100 deep; a deeper text is refused as unreadable.
//
// The tree knows fields by name; bind() ties them to the row's field indexes and converts each value
// to its field's kind once, so that testing a row only reads values through an accessor and does not
// depend on how the rows are stored.

#include "data/db/DbTypes.h"
#include "platform/AppError.h"

#include <QVariant>
#include <functional>
#include <memory>

namespace db {

// A filter text that cannot be read, or that names a field or a value the rows cannot have.
class FilterError : public AppError {
public:
    using AppError::AppError;
};

class RecordFilter {
public:
    struct FieldRef {
        int index = -1;  // -1: the rows have no such field
        FieldKind kind = FieldKind::Unknown;
    };
    using FieldLookup = std::function<FieldRef(const QString& name)>;
    using ValueOf = std::function<QVariant(int fieldIndex)>;

    RecordFilter();
    ~RecordFilter();
    RecordFilter(RecordFilter&&) noexcept;
    RecordFilter& operator=(RecordFilter&&) noexcept;

    // Throws FilterError with what it could not read and where. A blank text lets every row through.
    static RecordFilter parse(const QString& text);
    bool isEmpty() const { return !m_root; }

    // Throws FilterError for a field the rows lack or a value its field cannot hold.
    void bind(const FieldLookup& lookup);

    bool accepts(const ValueOf& valueOf) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

}  // namespace db
