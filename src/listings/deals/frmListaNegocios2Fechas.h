#pragma once
// "Listado de Negocios entre 2 Fechas": every deal newest first at each
// activation; the deals between two dates ("Mostrar"); the used or new cars
// ("USADOS", "0 KM") picked in the category box, between the two dates when
// both hold dates. Count, sale-price total (dollars, pesos beside them) and
// "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListaNegocios2Fechas : public platform::Form {
public:
    frmListaNegocios2Fechas();

    // True: the date picker writes into txtFechaIni, else into txtFechaFin.
    bool caja1 = false;

    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<QComboBox> Combo1;          // "USADOS", "0 KM"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QLineEdit> Text2;           // sale-price total in dollars
    CajaPesos pesos;                     // and in pesos, when there are any
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;

    void cmdMostrar_Click();
    void Combo1_Click();
    void cmdCalendario_Click();
    void Command1_Click();

    // The statement of every fill: the deal row, the numbers of instalments
    // and vouchers, under condicion (none: every deal), newest first.
    static QString ConsultaNegocios(const QString& condicion);

protected:
    void build() override;
    void onActivate() override;

private:
    enum class Llenado { Activacion, Usuario };
    void llenar(Llenado tipo, const QString& condicion, const QVariantList& valores);
};
