/*
 * Checks expressions and text templates and turns a compile failure into a message with a column
 * number. It also keeps the fixed lists of functions and variables the designer offers for
 * insertion. Both checks compile through the engine, strip the quoted source from the error text,
 * and pass the zero-based position to expressionCheckProblem.
 */
#include "reporting/designer/ExpressionCheck.h"

#include "reporting/engine/Expression.h"

#include <algorithm>

namespace reporting::designer {

namespace {

ExpressionProblem expressionCheckProblem(int position, const QString& why)
{
    // Users count columns from 1.
    return {QStringLiteral("Sütun %1: %2").arg(position + 1).arg(why), position};
}

// The compiler's reason without the text it quotes in front ("text: reason").
QString expressionCheckReason(const QString& error, const QString& source)
{
    const QString prefix = source + QStringLiteral(": ");
    // Example: source a+ with error "a+: reason" gives "reason". An error without that prefix is
    // returned whole.
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

}  // namespace

std::optional<ExpressionProblem> checkExpression(const QString& text)
{
    // Blank or whitespace-only text is reported at the first column without being compiled.
    if (text.trimmed().isEmpty())
        return expressionCheckProblem(0, QStringLiteral("ifade boş"));
    QString error;
    int at = -1;
    if (compileExpression(text, &error, &at))
        return std::nullopt;
    // A position the compiler leaves at -1 becomes 0.
    return expressionCheckProblem(std::max(0, at), expressionCheckReason(error, text));
}

std::optional<ExpressionProblem> checkTemplate(const QString& text)
{
    // Compile failures come back in error and errorAt, and an unclosed bracket in unclosedAt,
    // which is negative when there is none.
    const CompiledTemplate compiled = compileTemplate(text);
    if (!compiled.error.isEmpty()) {
        // The error quotes the expression between the brackets; the position counts in the whole text.
        const int colon = int(compiled.error.indexOf(QStringLiteral(": ")));
        const QString why = colon >= 0 ? compiled.error.mid(colon + 2) : compiled.error;
        return expressionCheckProblem(std::max(0, compiled.errorAt), why);
    }
    // Compile errors are reported before an unclosed bracket, so a text with both shows only the
    // compile error.
    if (compiled.unclosedAt >= 0)
        return expressionCheckProblem(compiled.unclosedAt, QStringLiteral("'[' kapanmamış"));
    return std::nullopt;
}

const QVector<CatalogEntry>& expressionFunctions()
{
    // Built once on first use and shared by every caller. Each entry holds the text to insert,
    // with empty slots for arguments, and its description.
    static const QVector<CatalogEntry> functions{
        {QStringLiteral("SUM(, Band)"), QStringLiteral("Bandın satırlarında ifadenin toplamı")},
        {QStringLiteral("AVG(, Band)"), QStringLiteral("Ortalama")},
        {QStringLiteral("MIN(, Band)"), QStringLiteral("En küçük değer")},
        {QStringLiteral("MAX(, Band)"), QStringLiteral("En büyük değer")},
        {QStringLiteral("COUNT(Band)"), QStringLiteral("Bandın satır sayısı")},
        {QStringLiteral("IIF(, , )"), QStringLiteral("Koşul doğruysa ikinci, değilse üçüncü değer")},
        {QStringLiteral("FormatFloat('#,##0.00', )"), QStringLiteral("Sayıyı biçimle yazar")},
        {QStringLiteral("Format('%2.2n', )"), QStringLiteral("Değeri biçim koduyla yazar")},
        {QStringLiteral("FormatDateTime('dd.mm.yyyy', )"), QStringLiteral("Tarihi biçimle yazar")},
        {QStringLiteral("DateToStr()"), QStringLiteral("Tarih metni")},
        {QStringLiteral("TimeToStr()"), QStringLiteral("Saat metni")},
        {QStringLiteral("DateTimeToStr()"), QStringLiteral("Tarih ve saat metni")},
        {QStringLiteral("Now()"), QStringLiteral("Şu anki tarih ve saat")},
        {QStringLiteral("IntToStr()"), QStringLiteral("Sayının metni")},
        {QStringLiteral("FloatToStr()"), QStringLiteral("Ondalıklı sayının metni")},
        {QStringLiteral("VarToStr()"), QStringLiteral("Değerin metni")},
        {QStringLiteral("StrToInt()"), QStringLiteral("Metnin tam sayısı")},
        {QStringLiteral("StrToFloat()"), QStringLiteral("Metnin sayısı")},
        {QStringLiteral("Round()"), QStringLiteral("Yuvarlar")},
        {QStringLiteral("Trunc()"), QStringLiteral("Kesirli kısmı atar")},
        {QStringLiteral("Abs()"), QStringLiteral("Mutlak değer")},
        {QStringLiteral("Copy(, 1, 10)"), QStringLiteral("Metnin bir parçası")},
        {QStringLiteral("Length()"), QStringLiteral("Metnin uzunluğu")},
        {QStringLiteral("Pos('', )"), QStringLiteral("Metnin içinde aranan metnin yeri")},
        {QStringLiteral("Trim()"), QStringLiteral("Baştaki ve sondaki boşlukları atar")},
        {QStringLiteral("UpperCase()"), QStringLiteral("Büyük harf")},
        {QStringLiteral("LowerCase()"), QStringLiteral("Küçük harf")},
        {QStringLiteral("Yaziyla()"), QStringLiteral("Tutarı yazıyla yazar")},
        {QStringLiteral("AktifUserID()"), QStringLiteral("Oturumdaki kullanıcı")},
    };
    return functions;
}

const QVector<CatalogEntry>& expressionVariables()
{
    // Variables are written with their brackets, as they go into a template.
    static const QVector<CatalogEntry> variables{
        {QStringLiteral("[Page#]"), QStringLiteral("Sayfa numarası")},
        {QStringLiteral("[TotalPages#]"), QStringLiteral("Toplam sayfa sayısı")},
        {QStringLiteral("[Line#]"), QStringLiteral("Bandın satır numarası")},
        {QStringLiteral("[Date]"), QStringLiteral("Bugünün tarihi")},
        {QStringLiteral("[Time]"), QStringLiteral("Şu anki saat")},
    };
    return variables;
}

}  // namespace reporting::designer
