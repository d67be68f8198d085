#pragma once
// What the three debtor windows (frmDeudores, frmDeudoresVencido, frmMorosos)
// share: a fixed tool window 8400 twips high in Calibri 9.75 with the menu
// "&Salir"; the frame Frame1 across its width holding the grid MSFlexGrid1
// (one row per customer, and per currency in the two debtor lists); under it
// the window's own totals at y kFilaTotales; at the bottom a row of buttons in
// Calibri 11.25 bold, of which "Estado de Cuenta" (Command2) follows the row
// click. The list fills at activation as the window's refill style says; a
// window filled once per opening whose fill failed fills at the next activation.
//
// A window gives its caption, width and frame title (Diseno), its columns, and
// lays out its totals and buttons in buildPie.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <vector>

class VentanaDeudores : public platform::Form {
public:
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command2;   // "Estado de Cuenta"
    QPointer<QAction> mnuSalir;

    platform::Listing listado;

protected:
    struct Diseno {
        QString caption;
        int ancho;        // client width, twips; Frame1 and the grid follow it
        QString marco;    // title of Frame1
    };

    static constexpr int kFilaTotales = 6840;

    VentanaDeudores(Diseno diseno, std::vector<platform::ListingColumn> columnas, int designRows,
                    platform::Refill refill);

    void build() override;
    void onLoad() override;
    void onActivate() override;

    // The totals and the buttons (with their handlers).
    virtual void buildPie() = 0;
    // One fill of the list; one that failed (the user saw why) leaves the rows
    // and totals of the fill before.
    virtual void llenar() = 0;

    // A button of the bottom row, ancho twips wide at x.
    QPushButton* boton(const QString& nombre, const QString& texto, int x, int ancho);
    // A total of the debtor lists at x on the totals row: its label (1380
    // wide), the dollar box with "U$S" after it, the peso box with "$" after it.
    void totalPorMoneda(const QString& etiqueta, int x, QPointer<QLineEdit>& dolares, const QString& nombreDolares,
                        QPointer<QLineEdit>& pesos, const QString& nombrePesos);
    // "Estado de Cuenta" of the debtor lists: the debt window of the selected
    // row's customer (number in column 0, name in column 1), no vehicle.
    void abrirDeudaDeFila();

private:
    Diseno diseno_;
};
