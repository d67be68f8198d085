#pragma once
// What the printout of a listing names beside its rows and totals (the
// customer, the month and year, the office, the pick, the two dates), as the
// boxes held it when a fill started, kept once that fill has run to its end
// (anotar). Printing names it, not the boxes as they stand: a fill that failed
// leaves the names, rows and totals of the fill before together, and a box
// changed since is named only once it is listed. Before the first fill of an
// opening that ran to its end (olvidar at load) the grids are empty, and a
// printout names what its window names then: the dues and collection listings
// their boxes as they stand, the deal listings nothing.

#include <optional>
#include <utility>

template <class Seleccion>
class Listada {
public:
    void olvidar() { listada_.reset(); }
    void anotar(Seleccion seleccion) { listada_ = std::move(seleccion); }
    // A fill of this opening ran to its end.
    bool hay() const { return listada_.has_value(); }
    // What a printout names: the selection of the last fill that ran to its
    // end; before one, antes.
    Seleccion nombrada(Seleccion antes = {}) const { return listada_.value_or(std::move(antes)); }

private:
    std::optional<Seleccion> listada_;
};
