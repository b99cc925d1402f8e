-- ftplugin/vornak.lua: a stage's buffer options. In a stage a space at the start of a
-- line changes what the line is (" # note" is an enemy, not a comment), so nothing
-- carries indent down to a new line; a comment is a '#' as the first character.
if vim.b.did_ftplugin then return end
vim.b.did_ftplugin = true

vim.bo.autoindent = false
vim.bo.smartindent = false
vim.bo.cindent = false
vim.bo.indentexpr = ''
vim.bo.commentstring = '# %s'
vim.bo.comments = ':#'

vim.b.undo_ftplugin = 'setlocal autoindent< smartindent< cindent< indentexpr< commentstring< comments<'
