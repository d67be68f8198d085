#pragma once
// What the two windows of instalments and vouchers between two dates share:
// the dues (frmListadoDeudasFechas) and the collections (frmListadoCVCobrados).
// The opener sets tipo, the caption and the labels of the two totals. Under
// the menu "&Salir": the frame "Entre dos fechas" (txtFechaIni, txtFechaFin,
// "Calendario", "Mostrar"), the grid MSFlexGrid1 in the frame "Total Deudas"
// across the window, the peso total Text3 after Label4 and the dollar total
// Text4 after Label5, and "Imprimir" (Command1). A click on a date box chooses
// where the date picker writes (caja1). A listing runs only when asked.
//
// A window gives its picker tag, width and the places that differ (Diseno),
// its columns, its listing (cmdMostrar_Click, through listar) and the rows a
// print hands over (filasListadas). A printout names the dates and tipo of the
// listing whose rows and totals it prints.

#include "listings/debts/FilasDeudas.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class VentanaCuotasValesFechas : public platform::Form {
public:
    // Set by the opener: what is listed; also titles the printout.
    QString tipo;
    // The date picker writes into txtFechaIni when true, else into txtFechaFin.
    bool caja1 = false;

    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text3;             // peso total
    QPointer<QLabel> Label4;               // set by the opener
    QPointer<QLineEdit> Text4;             // dollar total
    QPointer<QLabel> Label5;               // set by the opener
    QPointer<QPushButton> Command1;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    platform::Listing listado;

    // "Mostrar": the window's listing.
    virtual void cmdMostrar_Click() = 0;
    // "Imprimir": the question, then ImprimirCuotasValesFechas with the dates
    // and tipo of the last listing (Listada) and the totals; no set-up dialog.
    void Command1_Click();

protected:
    struct Diseno {
        QString calendario;      // the date picker tag
        int ancho;               // client width, twips; the frame and the grid follow it
        int xDolares;            // Label5; Text4 stands 2640 to its right
        int xImprimir, yImprimir, anchoImprimir;   // Command1
    };

    VentanaCuotasValesFechas(Diseno diseno, std::vector<platform::ListingColumn> columnas, int designRows);

    void build() override;
    void onLoad() override;

    // The window's own controls, laid out after the date frame.
    virtual void buildExtra() {}
    // The rows "Imprimir" hands to the printer after a listing of this opening
    // (before one the grid is empty and it hands none).
    virtual int filasListadas() const = 0;

    // One listing, inside the action guard: sql in slot rs (enRs) or aux, one
    // grid row per record, its cells written by escribir; the amount (column 3)
    // added by its currency (column 4) to the dollar total (Text4) or the peso
    // total (Text3). Returns whether it ran to its end.
    bool listar(bool enRs, const QString& sql, const QVariantList& valores,
                const std::function<void(const odbc::RecordSet&)>& escribir);

private:
    // What the printout names: the two date texts and tipo.
    struct Seleccion {
        QString desde, hasta, tipo;
    };

    Diseno diseno_;
    Listada<Seleccion> listada_;
};
