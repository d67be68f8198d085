#pragma once
// "Listado de Negocios por Leasing": the deals financed by leasing, newest
// first: all of them at each activation, those between two dates on
// "Mostrar"; the numbers of instalments and vouchers agreed beside them; count,
// sale-price total (dollars, pesos beside them) and "Imprimir" (no printer
// set-up dialog).

#include "listings/deals/VentanaNegociosFechas.h"

class frmListadoNegociosLeasing : public VentanaNegociosFechas {
public:
    frmListadoNegociosLeasing();

protected:
    bool imprimir(const SeleccionListada& seleccion, int filas, int& pagina) override;
};
