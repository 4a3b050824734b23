#pragma once

#include "tableslot.h"

#include <memory>
#include <vector>

/** A table's place in the store, 1-based; stays the same for the life of the table. */
using TableIndex = int;

/**
 * All open tables of the program, one slot per table, reached by a stable
 * 1-based TableIndex. Slots are never removed; a slot freed by its closed
 * window is reused, the lowest free one first. A plain value owned by the
 * application state; a test simply makes a fresh one.
 */
class TableStore
{
public:
    /** The most slots the store hands out (TableIndex is a 16-bit value). */
    static constexpr int MaxSlots = 32767;

    TableStore() = default;
    TableStore(const TableStore &) = delete;
    TableStore &operator=(const TableStore &) = delete;
    TableStore(TableStore &&) = default;
    TableStore &operator=(TableStore &&) = default;

    /** Number of slots (in use or free). */
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

    /**
     * Gives room for slots 1 .. n keeping every existing slot, then sets slot
     * n's view settings to the defaults. Never removes slots. n < 1 does nothing.
     */
    void SizeTableStore(int n);

    /**
     * Takes the lowest free slot, or a new one at the end when none is free,
     * and returns its index (>= 1); 0 when no slot can be had. A reused slot
     * comes back empty (no path, rows, columns, captions, cells or window) but
     * keeps its view settings and save form.
     */
    TableIndex AllocateTableSlot();

    /** True when at least one slot is in use. */
    bool AnyTableOpen() const;

    /** True when @p idx names a slot of the store. */
    bool IsValidIndex(TableIndex idx) const { return idx >= 1 && idx <= SlotCount(); }

    /** Slot @p idx; the index must be valid (see IsValidIndex). */
    TableSlot &Slot(TableIndex idx) { return *m_slots[static_cast<size_t>(idx - 1)]; }
    /** Slot @p idx; the index must be valid. */
    const TableSlot &Slot(TableIndex idx) const { return *m_slots[static_cast<size_t>(idx - 1)]; }
    /** Slot @p idx, or null for an index outside the store (a failed store access does nothing). */
    TableSlot *FindSlot(TableIndex idx) { return IsValidIndex(idx) ? &Slot(idx) : nullptr; }
    /** Slot @p idx, or null for an index outside the store. */
    const TableSlot *FindSlot(TableIndex idx) const { return IsValidIndex(idx) ? &Slot(idx) : nullptr; }

    /**
     * Resets slot @p idx for a new table: view settings to the defaults, path
     * "Untitled_<idx>", no rows, columns, captions or cells, not modified, in
     * use, saved as a table file. No other slot is touched. False for a bad index.
     */
    bool ResetForNewTable(TableIndex idx);

    /**
     * Marks slot @p idx free (its window closed) and gives its table's memory
     * back: it keeps only what a reused slot keeps (view settings, save form).
     */
    void ReleaseTableSlot(TableIndex idx);

    /** The table most recently created or loaded; 0 when none. */
    TableIndex CurrentTableIndex() const { return m_currentTableIndex; }
    /** Sets the table most recently created or loaded. */
    void SetCurrentTableIndex(TableIndex idx) { m_currentTableIndex = idx; }

private:
    // Slots are held by pointer so a reference to one stays valid when the store grows.
    std::vector<std::unique_ptr<TableSlot>> m_slots;
    TableIndex m_currentTableIndex = 0;
};
