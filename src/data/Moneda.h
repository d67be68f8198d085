#pragma once
// The program's two currencies. A document or payment is in dollars when its
// currency is exactly "U$S"; any other currency text, the empty one included,
// is pesos. The totals of documents and payments by currency, on screen and
// on paper, follow this rule.

#include <QString>

inline const QString kDolares = QStringLiteral("U$S");
inline const QString kPesos = QStringLiteral("$");
inline bool EsDolar(const QString& moneda) { return moneda == kDolares; }
