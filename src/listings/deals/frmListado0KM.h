#pragma once
// "Listado de Ventas de 0 KM": the new-car sales of one make, of a group of
// makes or of all makes, over all dates (a pick from the make list) or by the
// make box and, when both date boxes are filled, between two dates
// ("Mostrar"); the customer's mobile phone and the deal's bank beside them;
// count, sale-price total (dollars, pesos beside them), "Detalles" and
// "Imprimir". Nothing is listed until the user asks.

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListado0KM : public platform::Form {
public:
    frmListado0KM();

    QPointer<QComboBox> Combo7;          // the make
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QLineEdit> Text2;           // sale-price total in dollars
    CajaPesos pesos;                     // and in pesos, when there are any
    QPointer<QPushButton> Command2;      // "Detalles"
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;
    // The number of sales listed by the last listing (the rows a printout holds).
    int cantNegocios() const { return negocios.cantidad(); }

    void cmdMostrar_Click();
    void Combo7_Click();
    void Command2_Click();
    void Command1_Click();

    // The statement of a listing: the make condition of the make text (for a
    // pick, or for "Mostrar" after the date condition), the new-car test, the
    // order; a typed make and the dates are bound values.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    static Consulta ConsultaVentas(const QString& marca, const std::optional<RangoFechas>& rango);

protected:
    void build() override;

private:
    // seleccion: the dates its printout names. Returns whether it ran to its end.
    bool listar(const Consulta& consulta, const SeleccionListada& seleccion);
};
