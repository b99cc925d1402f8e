-- vornak.lua: Neovim's client of the stage checker's language server, for Neovim 0.7
-- (Debian 12's), which has vim.lsp.start_client but not vim.lsp.start. It gives
-- *.lvl files the filetype vornak (its options in ftplugin/, its colours in syntax/),
-- runs one `vornak-check --lsp` per folder of stages, sets a stage's keys (hover, code
-- actions, the lens, omni completion), and starts the game for the checker's "play from here", for
-- :VornakPlayFromHere on the cursor's line, and for the playtester's lens (the route it
-- found, after each save).
--
--   package.path = '/path/to/vornak/editors/neovim/?.lua;' .. package.path
--   require('vornak').setup({ check = '/path/to/vornak/build/vornak-check', game = '/path/to/vornak/build/vornak' })
local M = {}

-- This file's folder, which holds the filetype's options (ftplugin/) and colours (syntax/).
local here = vim.fn.fnamemodify(debug.getinfo(1, 'S').source:sub(2), ':p:h')

-- keys: the buffer's keys, each one false to leave that key as it is.
local defaults = {
  check = 'vornak-check',
  game = 'vornak',
  keys = { hover = 'K', codeAction = '<LocalLeader>a', lens = '<LocalLeader>l' },
}
M.options = vim.deepcopy(defaults)

-- Client ids by folder: every stage of a folder talks to the same server.
local clients = {}
-- The buffers of each folder's server, and the server's name for each buffer (its
-- URI when it was opened), so that a server started again takes them all back and a
-- renamed buffer is closed under the name the server knows.
local buffersOf, openedAs = {}, {}
-- When each folder's server last died: one that keeps dying is not started again.
local deaths = {}

local function notify(text, level) vim.notify('vornak: ' .. text, level or vim.log.levels.INFO) end

-- The game the client started last: a play replaces it, so that one game is open.
local game = nil

-- Each whole line the game writes on standard error ("line 28 is not timed; starting
-- at line 29"), said as it comes.
local function gameNotes()
  local partial = ''
  return function(_, data)
    data[1] = partial .. data[1]
    partial = table.remove(data)
    for _, line in ipairs(data) do
      if line ~= '' then notify('the game: ' .. line) end
    end
  end
end

-- Starts the game with ARGUMENTS. They go to the game as a list, never through a
-- shell, so that no file name can change what runs.
local function startGame(arguments)
  local argv = vim.list_extend({ M.options.game }, arguments)
  if game then pcall(vim.fn.jobstop, game) end
  -- Detached: the game lives on when the editor closes, as the author keeps playing.
  local ok, job = pcall(vim.fn.jobstart, argv, { detach = true, on_stderr = gameNotes() })
  if not ok or job <= 0 then
    notify('the game did not start: ' .. M.options.game, vim.log.levels.ERROR)
    return nil
  end
  game = job
  return job
end

-- Starts the game at LINE of FILE.
function M.play(file, line)
  local arguments = { '--stage-file', file }
  if line then vim.list_extend(arguments, { '--from-line', tostring(line) }) end
  return startGame(arguments)
end

-- Plays the route of REPLAY through FILE, as the playtester found it.
function M.watch(replay, file) return startGame({ '--replay', replay, '--stage-file', file }) end

-- The server names the command and starts nothing; its arguments are [FILE, LINE].
local function playFromLine(command)
  local arguments = command.arguments or {}
  if type(arguments[1]) ~= 'string' then
    notify('a play command without a file', vim.log.levels.ERROR)
    return
  end
  M.play(arguments[1], arguments[2])
end

-- The playtester's lens: its arguments are [REPLAY, FILE].
local function watchRoute(command)
  local arguments = command.arguments or {}
  if type(arguments[1]) ~= 'string' or type(arguments[2]) ~= 'string' then
    notify('a route without its replay and stage', vim.log.levels.ERROR)
    return
  end
  M.watch(arguments[1], arguments[2])
end

local function folderOf(bufnr) return vim.fn.fnamemodify(vim.api.nvim_buf_get_name(bufnr), ':p:h') end

local function running(id)
  local client = id and vim.lsp.get_client_by_id(id)
  return client and not client.is_stopped()
end

-- Neovim 0.7 asks for lenses only when told to: after each stop in typing, from the
-- moment the server is ready (a request before that is dropped, and 0.7 would then
-- never ask again for the buffer).
local function keepLenses(_, bufnr)
  local group = vim.api.nvim_create_augroup('vornak-lenses-' .. bufnr, { clear = true })
  vim.api.nvim_create_autocmd({ 'BufEnter', 'InsertLeave', 'TextChanged', 'BufWritePost' }, {
    group = group,
    buffer = bufnr,
    callback = function() vim.lsp.codelens.refresh() end,
  })
  vim.api.nvim_buf_call(bufnr, vim.lsp.codelens.refresh)
end

-- A stage's buffer: K hovers, the omni completion (CTRL-X CTRL-O) is the server's, and
-- a key each for the line's code actions and for running its lens.
local function setKeys(bufnr)
  vim.bo[bufnr].omnifunc = 'v:lua.vim.lsp.omnifunc'
  local keys = M.options.keys or {}
  for name, action in pairs({ hover = vim.lsp.buf.hover, codeAction = vim.lsp.buf.code_action, lens = vim.lsp.codelens.run }) do
    if keys[name] then vim.keymap.set('n', keys[name], action, { buffer = bufnr, desc = 'vornak: ' .. name }) end
  end
end

-- A finding as the float and the list show it: its message and its ID, the name
-- that silences it.
local function withId(finding)
  return finding.code and ('%s [%s]'):format(finding.message, finding.code) or finding.message
end

-- A finding as the text beside its line shows it, which the window's edge cuts: the
-- "did you mean" first, where it is read, then the rest and the ID.
local function suggestionFirst(finding)
  local message = finding.message
  local at, ends = message:find('did you mean .-%?')
  if not at then return withId(finding) end
  local rest = (message:sub(1, at - 1):gsub('[;,:%s]+$', '') .. ' ' .. message:sub(ends + 1)):gsub('^%s+', '')
  return withId({ message = message:sub(at, ends) .. ' ' .. rest:gsub('%s+$', ''), code = finding.code })
end

-- The namespaces of the servers' findings, whose floats show the IDs.
local ours = {}

local function showIds(client)
  local namespace = vim.lsp.diagnostic.get_namespace(client.id)
  ours[namespace] = true
  vim.diagnostic.config({ virtual_text = { format = suggestionFirst } }, namespace)
  -- The float is configured for every namespace at once: the others keep their format.
  local float = vim.diagnostic.config().float
  float = type(float) == 'table' and float or {}
  if float.vornak then return end
  local theirs = float.format
  vim.diagnostic.config({
    float = vim.tbl_extend('force', float, {
      vornak = true,
      format = function(finding)
        if ours[finding.namespace] then return withId(finding) end
        return theirs and theirs(finding) or finding.message
      end,
    }),
  })
end

-- Neovim takes a file's byte-order mark off as it reads it (and sets 'bomb'), so the
-- server never sees the mark. While a stage's buffer has 'bomb', the client says at
-- line 1 what the checker says of the mark, in the checker's own words and IDs: the
-- findings of line 1 that the text has with the mark and not without it. Each write
-- looks again, so that the warning goes once 'bomb' is unset and the file written.
local byteOrderMark = '\239\187\191'
local markNamespace = vim.api.nvim_create_namespace('vornak-byte-order-mark')
local severityOf = { error = vim.diagnostic.severity.ERROR, warning = vim.diagnostic.severity.WARN,
  note = vim.diagnostic.severity.INFO }

-- The checker's findings of line 1 of TEXT, each { col (bytes, from 1), severity, message, code }.
local function lineOneFindings(text)
  local file = vim.fn.tempname() .. '.lvl'
  local out = io.open(file, 'wb')
  if not out then return {} end
  out:write(text)
  out:close()
  local said = vim.fn.systemlist({ M.options.check, '--color', 'never', file })
  os.remove(file)
  local found, prefix = {}, file .. ':1:'
  for _, row in ipairs(said) do
    if row:sub(1, #prefix) == prefix then
      local col, kind, message, code = row:sub(#prefix + 1):match('^(%d+): (%a+): (.*) %[([%w-]+)%]$')
      if col then table.insert(found, { col = tonumber(col), severity = kind, message = message, code = code }) end
    end
  end
  return found
end

local fullText

local function showMark(bufnr)
  if not vim.api.nvim_buf_is_loaded(bufnr) then return end
  if not vim.bo[bufnr].bomb or vim.fn.executable(M.options.check) ~= 1 then
    vim.diagnostic.reset(markNamespace, bufnr)
    return
  end
  local text = fullText(bufnr)
  local without = {}
  for _, finding in ipairs(lineOneFindings(text)) do without[finding.code .. ' ' .. finding.message] = true end
  local shown = {}
  for _, finding in ipairs(lineOneFindings(byteOrderMark .. text)) do
    if not without[finding.code .. ' ' .. finding.message] then
      -- The checker counts the mark's three bytes, which the buffer does not hold.
      table.insert(shown, { lnum = 0, col = math.max(finding.col - 1 - #byteOrderMark, 0), message = finding.message,
        code = finding.code, severity = severityOf[finding.severity] or vim.diagnostic.severity.WARN,
        source = 'vornak-check' })
    end
  end
  vim.diagnostic.set(markNamespace, bufnr, shown)
end

local function followMark(bufnr)
  ours[markNamespace] = true
  vim.diagnostic.config({ virtual_text = { format = suggestionFirst } }, markNamespace)
  vim.api.nvim_create_autocmd('BufWritePost', {
    group = vim.api.nvim_create_augroup('vornak-mark-' .. bufnr, { clear = true }),
    buffer = bufnr,
    callback = function() showMark(bufnr) end,
  })
  showMark(bufnr)
end

-- The findings of every stage, with their IDs, into the quickfix list.
function M.findings()
  local items = {}
  for namespace in pairs(ours) do
    for _, finding in ipairs(vim.diagnostic.get(nil, { namespace = namespace })) do
      table.insert(items, { bufnr = finding.bufnr, lnum = finding.lnum + 1, col = finding.col + 1, text = withId(finding),
        type = ({ 'E', 'W', 'I', 'N' })[finding.severity] })
    end
  end
  table.sort(items, function(a, b)
    if a.bufnr ~= b.bufnr then return a.bufnr < b.bufnr end
    return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col)
  end)
  vim.fn.setqflist({}, ' ', { title = 'vornak: findings', items = items })
end

local function attached(client, bufnr)
  showIds(client)
  setKeys(bufnr)
  keepLenses(client, bufnr)
end

-- The server asks for the lenses again when a playtest's verdict is in. Neovim 0.7
-- neither answers that request nor says it could; and its own refresh drops a request
-- while one is on its way, which would lose the verdict, so each buffer is asked here.
local function refreshLenses(_, _, context)
  local client = vim.lsp.get_client_by_id(context.client_id)
  for _, bufnr in ipairs(client and vim.lsp.get_buffers_by_client_id(client.id) or {}) do
    local params = { textDocument = { uri = vim.uri_from_bufnr(bufnr) } }
    client.request('textDocument/codeLens', params, vim.lsp.codelens.on_codelens, bufnr)
  end
  return vim.NIL
end

local function capabilities()
  local offered = vim.lsp.protocol.make_client_capabilities()
  offered.workspace = offered.workspace or {}
  offered.workspace.codeLens = { refreshSupport = true }
  return offered
end

local serverEnded

local function clientFor(folder)
  if running(clients[folder]) then return clients[folder] end
  -- Without the checker, editing and the play commands still work; say so once,
  -- not at every file of the folder.
  if vim.fn.executable(M.options.check) ~= 1 then
    if clients[folder] ~= false then notify('cannot start ' .. M.options.check, vim.log.levels.WARN) end
    clients[folder] = false
    return nil
  end
  clients[folder] = vim.lsp.start_client({
    name = 'vornak-check',
    cmd = { M.options.check, '--lsp' },
    root_dir = folder,
    commands = { ['vornak.playFromLine'] = playFromLine, ['vornak.watchRoute'] = watchRoute },
    capabilities = capabilities(),
    handlers = { ['workspace/codeLens/refresh'] = refreshLenses },
    on_attach = attached,
    on_exit = function(code, signal) vim.schedule(function() serverEnded(folder, code, signal) end) end,
  })
  return clients[folder]
end

-- A server that ends while Neovim goes on, and was not asked to (its exit code 0 after
-- shutdown), is started again for the buffers it had, as three times a minute at most.
serverEnded = function(folder, code, signal)
  if vim.v.exiting ~= vim.NIL or (code == 0 and signal == 0) then return end
  local now = vim.loop.now()
  deaths[folder] = vim.tbl_filter(function(at) return now - at < 60000 end, deaths[folder] or {})
  table.insert(deaths[folder], now)
  local how = signal ~= 0 and ('signal ' .. signal) or ('exit code ' .. code)
  if #deaths[folder] > 3 then
    notify(('the checker of %s ended (%s), the fourth time in a minute: stages there are no longer checked'):format(
      folder, how), vim.log.levels.ERROR)
    return
  end
  notify(('the checker of %s ended (%s); starting it again'):format(folder, how), vim.log.levels.WARN)
  clients[folder] = nil
  for bufnr in pairs(buffersOf[folder] or {}) do
    if vim.api.nvim_buf_is_loaded(bufnr) then M.attach(bufnr) end
  end
end

-- The text as Neovim 0.7 sends it when it opens a document.
fullText = function(bufnr)
  local ending = ({ unix = '\n', dos = '\r\n', mac = '\r' })[vim.bo[bufnr].fileformat]
  local text = table.concat(vim.api.nvim_buf_get_lines(bufnr, 0, -1, true), ending)
  return vim.bo[bufnr].eol and text .. ending or text
end

-- After :saveas (or :file) the buffer's server is told the document it knew is closed,
-- which clears its findings, and that one of the new name is open: Neovim 0.7 sends
-- the changes under the new name but never opens it.
local function renamed(bufnr)
  local uri = vim.uri_from_bufnr(bufnr)
  local before = openedAs[bufnr]
  if before == nil or before == uri then return end
  openedAs[bufnr] = uri
  for _, client in pairs(vim.lsp.buf_get_clients(bufnr)) do
    client.notify('textDocument/didClose', { textDocument = { uri = before } })
    client.notify('textDocument/didOpen', {
      textDocument = { uri = uri, version = vim.lsp.util.buf_versions[bufnr] or 0, languageId = 'vornak',
        text = fullText(bufnr) },
    })
  end
end

function M.attach(bufnr)
  bufnr = (bufnr == nil or bufnr == 0) and vim.api.nvim_get_current_buf() or bufnr
  if vim.api.nvim_buf_get_name(bufnr) == '' then return nil end
  local folder = folderOf(bufnr)
  followMark(bufnr)
  local id = clientFor(folder)
  if not id then return nil end
  vim.lsp.buf_attach_client(bufnr, id)
  buffersOf[folder] = buffersOf[folder] or {}
  buffersOf[folder][bufnr] = true
  openedAs[bufnr] = vim.uri_from_bufnr(bufnr)
  vim.api.nvim_create_autocmd('BufFilePost', {
    group = vim.api.nvim_create_augroup('vornak-name-' .. bufnr, { clear = true }),
    buffer = bufnr,
    callback = function() renamed(bufnr) end,
  })
  return id
end

-- The client of BUFNR's folder, if it runs: for tests and status lines.
function M.client(bufnr)
  local id = clients[folderOf(bufnr or 0)]
  return running(id) and id or nil
end

-- The current buffer's file, saved first: the game plays the file, not the buffer.
local function savedFile()
  if vim.api.nvim_buf_get_name(0) == '' then
    notify('this buffer has no file to play', vim.log.levels.WARN)
    return nil
  end
  if vim.bo.modified then vim.cmd('silent write') end
  return vim.fn.expand('%:p')
end

function M.playFromHere()
  local file = savedFile()
  if file then M.play(file, vim.api.nvim_win_get_cursor(0)[1]) end
end

function M.playStage()
  local file = savedFile()
  if file then M.play(file) end
end

function M.setup(options)
  M.options = vim.tbl_deep_extend('force', vim.deepcopy(defaults), options or {})
  if not vim.tbl_contains(vim.opt.runtimepath:get(), here) then vim.opt.runtimepath:append(here) end
  local group = vim.api.nvim_create_augroup('vornak', { clear = true })
  -- An autocommand rather than vim.filetype.add, which 0.7 reads only with
  -- g:do_filetype_lua set.
  vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
    group = group,
    pattern = '*.lvl',
    command = 'setfiletype vornak',
  })
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = 'vornak',
    callback = function(event) M.attach(event.buf) end,
  })
  vim.api.nvim_create_user_command('VornakPlayFromHere', M.playFromHere, {})
  vim.api.nvim_create_user_command('VornakPlay', M.playStage, {})
  vim.api.nvim_create_user_command('VornakFindings', function() M.findings() vim.cmd('copen') end, {})
end

return M
