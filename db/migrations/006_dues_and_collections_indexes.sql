-- Indexes of the dues and collections listings: the unpaid documents by due
-- date (dues between two dates), by amount and due date (dues of one amount)
-- and the payments of each kind by payment date (collections between two
-- dates, the collection of a month).

CREATE INDEX IF NOT EXISTS IxCuotasPagoVencimiento ON Cuotas (Pago, Vencimiento);
CREATE INDEX IF NOT EXISTS IxValesPagoVencimiento ON Vales (Pago, Vencimiento);
CREATE INDEX IF NOT EXISTS IxCuotasPagoMonto ON Cuotas (Pago, Monto, Vencimiento);
CREATE INDEX IF NOT EXISTS IxValesPagoMonto ON Vales (Pago, Monto, Vencimiento);
CREATE INDEX IF NOT EXISTS IxPagosClienteTipoFecha ON PagosCliente (Tipo, FechaPago)
