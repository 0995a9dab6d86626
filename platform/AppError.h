#pragma once
// The base of the program's own errors: a text for the user (kept as Qt text, so Turkish letters
// survive) on top of std::runtime_error. Lower layers derive their errors from it, so the guard of
// the event handlers can show any of them without knowing the layer.

#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
