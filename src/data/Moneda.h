#pragma once
// The program's two currencies. A document or payment is in dollars when its
// currency is exactly "U$S"; any other currency text, the empty one included,
// is pesos. Every total by currency, on screen or on paper, follows this rule.

#include <QString>

inline const QString kDolares = QStringLiteral("U$S");
inline const QString kPesos = QStringLiteral("$");
inline bool EsDolar(const QString& moneda) { return moneda == kDolares; }
