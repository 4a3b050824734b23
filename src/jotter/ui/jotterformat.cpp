// The jotter's format, table and symbol commands: each opens its dialog on
// the editor and gives the editor the keyboard focus back.

#include "frmjotter.h"

#include "formatcommands.h"
#include "frmelements.h"
#include "textcontrol.h"
#include "texttablecommands.h"

void frmJotter::AlignText()
{
    AlignCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::StyleElements()
{
    ElementsCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::IndentParagraph()
{
    IndentCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::SetTabs()
{
    TabsCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::PageSetup()
{
    PageSetupCommand(*m_text, this);
}

void frmJotter::InsertTable()
{
    InsertTableCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::EditTable()
{
    EditTableCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::AlterTableParams()
{
    AlterTableParamsCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::ImportDelimited()
{
    ImportDelimitedCommand(*m_text, this);
    m_text->setFocus();
}

void frmJotter::ConvertToDelimited()
{
    ConvertToDelimitedCommand(*m_text, this);
    m_text->setFocus();
}
