#pragma once
// "Listado de Comisiones": the commissions of one institution over a range of
// deal dates. A maker ("CHEVROLET", "BYD") lists its new cars and earns the
// deal's own percent of the maker's price; a bank ("BBVA", "SANTANDER",
// "HSBC") lists every deal it financed and earns its configured rate of the
// financed amount. Totals of the amounts and of the commissions in dollars,
// each with its peso twin under it while a sale in pesos stands in for a
// missing maker or bank price, "Detalles" and "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Importe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <optional>

class frmListadoComisiones : public platform::Form {
public:
    frmListadoComisiones();

    QPointer<QComboBox> Combo7;          // "Empresa :"
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text2;           // amount total
    QPointer<QLineEdit> Text1;           // commission total
    CajaPesos montoPesos;                // the amount total in pesos, when there is any
    CajaPesos comisionPesos;             // the commission total in pesos, when there is any
    QPointer<QPushButton> Command1;      // "Imprimir"
    QPointer<QPushButton> Command2;      // "Detalles"

    // The rate (percent) of the institution of the last pick or listing, as
    // its stored decimal ("1.5").
    QString porcentajeComision = QStringLiteral("0");

    ListadoNegocios negocios;

    void Combo7_Click();
    void cmdMostrar_Click();
    void Command1_Click();
    void Command2_Click();

    // The cells 7 to 10 of one listed deal and what it adds to the totals.
    struct FilaComision {
        QString precio, precioMaker, comision, porcentaje;
        std::optional<platform::Importe> monto;   // what the amount total takes (nothing: no number)
        platform::Importe sumaComision;           // what the commission total takes
        // Both are pesos: the sale price of a sale in pesos stood in for the
        // maker's or the bank's price (which carry no currency: dollars).
        bool enPesos = false;
    };
    // A maker's row: the sale price, the maker's price (Null: the sale price)
    // and the deal's percent; ventaEnPesos: the sale is in pesos. The
    // commission is the percent of the price as shown (two decimals), rounded
    // half away from zero to cents.
    static FilaComision FilaMarca(const odbc::Value& precioVenta, const odbc::Value& precioMarca,
                                  const odbc::Value& porcentaje, bool ventaEnPesos = false);
    // A bank's row: the financed amount (Null: the sale price) and the bank's
    // rate as an exact decimal text.
    static FilaComision FilaBanco(const odbc::Value& precioVenta, const odbc::Value& precioBanco,
                                  const QString& tasa, bool ventaEnPesos = false);
    // The statement of a maker's ("CHEVROLET", "BYD") or a bank's listing;
    // its values: the institution, then ValoresRango(rango).
    static QString Consulta(const QString& institucion, const RangoFechas& rango);

protected:
    void build() override;

private:
    // The listing of a maker or a bank; seleccion is what its printout names.
    // Each returns whether it ran to its end.
    bool llenarMarca(const QString& marca, const RangoFechas& rango, const QVariantList& valores,
                     const SeleccionListada& seleccion);
    bool llenarBanco(const QString& banco, const RangoFechas& rango, const QVariantList& valores,
                     const SeleccionListada& seleccion);
    // Adds a listed row to the amount and commission totals, in its currency:
    // a row without an amount adds to neither (its commission is zero), so
    // the two peso totals show together or not at all.
    void sumar(const FilaComision& f);
};
