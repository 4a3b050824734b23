#pragma once

class QTextDocument;

/**
 * Makes the pictures of @p source ready to be inserted into @p target: each
 * picture gets a name that @p target does not use yet and its image becomes
 * a resource of @p target. A fragment of @p source inserted into @p target
 * afterwards shows its pictures there. Readers name pictures alike in every
 * document, so without this an inserted picture would show another.
 */
void AdoptPictures(QTextDocument &source, QTextDocument &target);
