#pragma once
// The date range of a listing's two date boxes (txtFechaIni, txtFechaFin), as
// the deal listings and the dues and collections listings read it.

#include <QDate>
#include <optional>

class QLineEdit;

struct RangoFechas {
    QDate inicio;
    QDate fin;
    // Both days included; an invalid (Null) date never lies in it.
    bool contiene(const QDate& fecha) const;
};

// The range is in force when both boxes hold dates of the short date form; no
// value otherwise (an empty box, a text that is no date, a missing box).
std::optional<RangoFechas> RangoEnVigor(const QLineEdit* inicio, const QLineEdit* fin);
