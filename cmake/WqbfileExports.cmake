# The 16 flat reader functions with their 32-bit decorated names, exported
# by Reader.dll and by the viewer tests' stand-in for it.
set(WQBFILE_EXPORTS
  WQBFILE_Open@4 WQBFILE_Close@4 WQBFILE_GetPage@8 WQBFILE_GetPageCount@4
  WQBFILE_SetViewOffset@8 WQBFILE_SetScale@8 WQBFILE_Draw@16 WQBFILE_ReDraw@8
  WQBFILE_GetCurPageSize@4 WQBFILE_GetCatalogHeader@8 WQBFILE_GetCatalogItem@12
  WQBFILE_SetBig5@8 WQBFILE_ShowPicture@8 WQBFILE_SelectText@20
  WQBFILE_FindText@8 WQBFILE_GetBitmapHandle@4)
