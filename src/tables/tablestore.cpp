/*
 * Hands out, resets and frees table slots through their TableSlotFree mark, while the vector of
 * slots only grows, so an index keeps naming the same slot.
 */
#include "tablestore.h"

#include "tablemessages.h"

void TableStore::SizeTableStore(int n)
{
    if (n < 1)
        return;
    while (SlotCount() < n)
        m_slots.push_back(std::make_unique<TableSlot>());
    // This runs even when slot n already existed, so a call with a smaller n resets that slot's
    // view settings.
    Slot(n).SetViewDefaults();
}

TableIndex TableStore::AllocateTableSlot()
{
    const int count = SlotCount();
    for (TableIndex i = 1; i <= count; ++i) {
        TableSlot &slot = Slot(i);
        if (slot.TableSlotFree) {
            // Nothing of the table that had the slot before may show through.
            slot.ClearTable();
            slot.TableWindow.clear();
            slot.TableSlotFree = false;
            return i;
        }
    }
    // Reached only when no slot is free: with 3 slots in use, slot 4 is added and returned.
    if (count >= MaxSlots)
        return 0;
    SizeTableStore(count + 1);
    return count + 1;
}

bool TableStore::AnyTableOpen() const
{
    for (const auto &slot : m_slots) {
        if (!slot->TableSlotFree)
            return true;
    }
    return false;
}

bool TableStore::ResetForNewTable(TableIndex idx)
{
    TableSlot *slot = FindSlot(idx);
    if (!slot)
        return false;
    slot->SetViewDefaults();
    slot->ClearTable();
    // The path must be set after ClearTable, which empties it.
    slot->TablePath = TableMessages::UntitledPath(idx);
    slot->TableSlotFree = false;
    slot->TableSaveFormat = TableSaveForm::TableFile;
    return true;
}

void TableStore::ReleaseTableSlot(TableIndex idx)
{
    if (TableSlot *slot = FindSlot(idx)) {
        // A closed table gives its memory back at once; a reused slot starts empty anyway.
        slot->ClearTable();
        slot->TableWindow.clear();
        slot->TableSlotFree = true;
    }
}
