#pragma once

#include <QString>

#include <optional>
#include <utility>

// The result of an action that may be refused: either a value, or a Russian
// message that tells the user why nothing was done.
template <typename T> class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value), QString()); }
    static Outcome refusal(QString message) { return Outcome(std::nullopt, std::move(message)); }

    bool ok() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const QString &message() const { return m_message; }

private:
    Outcome(std::optional<T> value, QString message)
        : m_value(std::move(value)), m_message(std::move(message))
    {
    }

    std::optional<T> m_value;
    QString m_message;
};

// The same for an action that brings nothing back but may be refused.
template <> class Outcome<void> {
public:
    static Outcome success() { return Outcome(true, QString()); }
    static Outcome refusal(QString message) { return Outcome(false, std::move(message)); }

    bool ok() const { return m_ok; }
    const QString &message() const { return m_message; }

private:
    Outcome(bool ok, QString message) : m_ok(ok), m_message(std::move(message)) {}

    bool m_ok;
    QString m_message;
};
