#pragma once
// Guard that saves a variable's value and writes it back when the guard goes
// out of scope, on every path out of the guarded block.

template <class T>
class QbResetter {
public:
    explicit QbResetter(T& variable) : var(variable), saved(variable) {}
    QbResetter(const QbResetter&) = delete;
    QbResetter& operator=(const QbResetter&) = delete;
    ~QbResetter() { var = saved; }

private:
    T& var;
    T saved;
};
