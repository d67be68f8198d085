#pragma once
// "Listado de Negocios entre 2 Fechas": every deal newest first at each
// activation; the deals between two dates ("Mostrar"); the used or new cars
// ("USADOS", "0 KM") picked in the category box, between the two dates when
// both hold dates. Count, sale-price total (dollars, pesos beside them) and
// "Imprimir".

#include "listings/deals/VentanaNegociosFechas.h"

#include <QComboBox>
#include <QPointer>

class frmListaNegocios2Fechas : public VentanaNegociosFechas {
public:
    frmListaNegocios2Fechas();

    QPointer<QComboBox> Combo1;          // "USADOS", "0 KM"

    void cmdMostrar_Click() override;
    void Combo1_Click();

protected:
    void buildExtra() override;
    bool imprimir(const SeleccionListada& seleccion, int filas, int& pagina) override;
};
