-- Row keys for the tables whose rows are otherwise addressed by value, the
-- single-row key of the counters, the first counter row and the lookup indexes.
-- Existing rows keep their values; the new keys are numbered as the rows stand.

ALTER TABLE Cuotas ADD COLUMN IF NOT EXISTS Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;
ALTER TABLE Vales ADD COLUMN IF NOT EXISTS Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;
ALTER TABLE PagosCliente ADD COLUMN IF NOT EXISTS Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;

-- The counters live in one row; the key keeps a second row from ever being created.
ALTER TABLE Contadores ADD COLUMN IF NOT EXISTS Fila TINYINT NOT NULL DEFAULT 1 PRIMARY KEY FIRST;
INSERT IGNORE INTO Contadores SET Fila = 1, Clientes = 1, Refinanciacion = 100000, Revendedores = 1;

CREATE INDEX IF NOT EXISTS IxClientesIdent ON Clientes (Ident);
CREATE INDEX IF NOT EXISTS IxClientesNombre ON Clientes (Nombre);
CREATE INDEX IF NOT EXISTS IxNegociosIdNegocio ON Negocios (IdNegocio);
CREATE INDEX IF NOT EXISTS IxNegociosIdCliente ON Negocios (IdCliente);
CREATE INDEX IF NOT EXISTS IxNegociosFecha ON Negocios (Fecha);
CREATE INDEX IF NOT EXISTS IxCuotasCliente ON Cuotas (Cliente, Vencimiento);
CREATE INDEX IF NOT EXISTS IxCuotasVencimiento ON Cuotas (Vencimiento);
CREATE INDEX IF NOT EXISTS IxValesCliente ON Vales (Cliente, Vencimiento);
CREATE INDEX IF NOT EXISTS IxValesVencimiento ON Vales (Vencimiento);
CREATE INDEX IF NOT EXISTS IxPagosClienteCliente ON PagosCliente (IdCliente);
CREATE INDEX IF NOT EXISTS IxPagosClienteFecha ON PagosCliente (FechaPago);
CREATE INDEX IF NOT EXISTS IxComisionesInstitucion ON Comisiones (Institucion);
CREATE INDEX IF NOT EXISTS IxRevendedoresIdent ON Revendedores (Ident)
