// An environment variable set (or, for a null value, unset) for one scope.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testing_support {

class ScopedVariable {
public:
    ScopedVariable(const char *name, const char *value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~ScopedVariable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

} // namespace testing_support
