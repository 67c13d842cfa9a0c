#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// Why an action was not done: a Russian message for the user. It converts to
// an Outcome of any type, so a step passes on the refusal of a step it ran
// whatever either of them brings back.
struct Refusal {
    QString message;
};

// The result of an action that may be refused: either a value, or a Russian
// message that tells the user why nothing was done.
template <typename T> class Outcome {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a refusal passes up as it is.
    Outcome(Refusal refusal) : m_message(std::move(refusal.message)) {}

    static Outcome success(T value) { return Outcome(std::move(value)); }
    static Outcome refusal(QString message) { return Refusal{std::move(message)}; }

    bool ok() const { return m_value.has_value(); }
    // Only an outcome that is ok has a value.
    const T &value() const
    {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &value()
    {
        Q_ASSERT(ok());
        return *m_value;
    }
    const QString &message() const { return m_message; }
    // The refusal itself, to be passed on: `if (!read.ok()) return read.refusal();`
    Refusal refusal() const
    {
        Q_ASSERT(!ok());
        return Refusal{m_message};
    }

private:
    explicit Outcome(T value) : m_value(std::move(value)) {}

    std::optional<T> m_value;
    QString m_message;
};

// The same for an action that brings nothing back but may be refused.
template <> class Outcome<void> {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a refusal passes up as it is.
    Outcome(Refusal refusal) : m_ok(false), m_message(std::move(refusal.message)) {}

    static Outcome success() { return Outcome(); }
    static Outcome refusal(QString message) { return Refusal{std::move(message)}; }

    bool ok() const { return m_ok; }
    const QString &message() const { return m_message; }
    Refusal refusal() const
    {
        Q_ASSERT(!ok());
        return Refusal{m_message};
    }

private:
    Outcome() = default;

    bool m_ok = true;
    QString m_message;
};
