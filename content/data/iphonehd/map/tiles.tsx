<?xml version="1.0" encoding="UTF-8"?>
<!-- The one tileset of every stage map; its picture tiles.png is painted at build time
     from the properties below. Tiles 0-95: four themes (meadow, desert, snow, autumn)
     of 24 tiles each: 0-3 grass, 4 build plot, 5-7 grass with details, 8-23 path
     pieces whose "links" name the sides the path leaves by (N, E, S, W).
     96-111: decorations drawn over the ground. 112-114: the markers of the hidden
     logic layers "move", "sprite" and "turret". -->
<tileset version="1.10" name="tiles" tilewidth="68" tileheight="64" tilecount="115" columns="8">
 <image source="tiles.png" width="544" height="960"/>
 <tile id="0">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="0"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="1"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="2"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="3"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="build"/>
   <property name="theme" value="meadow"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="4"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="5"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="meadow"/>
   <property name="variant" value="6"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value=""/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="N"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="E"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NE"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="S"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NS"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="ES"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NES"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="W"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NW"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="EW"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NEW"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="SW"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NSW"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="ESW"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="meadow"/>
   <property name="links" value="NESW"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="0"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="1"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="2"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="3"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="kind" value="build"/>
   <property name="theme" value="desert"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="4"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="5"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="desert"/>
   <property name="variant" value="6"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value=""/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="N"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="E"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NE"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="S"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NS"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="ES"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NES"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="W"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NW"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="EW"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NEW"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="SW"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NSW"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="ESW"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="desert"/>
   <property name="links" value="NESW"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="0"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="1"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="2"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="3"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="kind" value="build"/>
   <property name="theme" value="snow"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="4"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="5"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="snow"/>
   <property name="variant" value="6"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value=""/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="N"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="E"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NE"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="S"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NS"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="ES"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NES"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="W"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NW"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="EW"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NEW"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="SW"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NSW"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="ESW"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="snow"/>
   <property name="links" value="NESW"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="0"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="1"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="2"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="3"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="kind" value="build"/>
   <property name="theme" value="autumn"/>
  </properties>
 </tile>
 <tile id="77">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="4"/>
  </properties>
 </tile>
 <tile id="78">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="5"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="kind" value="grass"/>
   <property name="theme" value="autumn"/>
   <property name="variant" value="6"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value=""/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="N"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="E"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NE"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="S"/>
  </properties>
 </tile>
 <tile id="85">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NS"/>
  </properties>
 </tile>
 <tile id="86">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="ES"/>
  </properties>
 </tile>
 <tile id="87">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NES"/>
  </properties>
 </tile>
 <tile id="88">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="W"/>
  </properties>
 </tile>
 <tile id="89">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NW"/>
  </properties>
 </tile>
 <tile id="90">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="EW"/>
  </properties>
 </tile>
 <tile id="91">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NEW"/>
  </properties>
 </tile>
 <tile id="92">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="SW"/>
  </properties>
 </tile>
 <tile id="93">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NSW"/>
  </properties>
 </tile>
 <tile id="94">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="ESW"/>
  </properties>
 </tile>
 <tile id="95">
  <properties>
   <property name="kind" value="path"/>
   <property name="theme" value="autumn"/>
   <property name="links" value="NESW"/>
  </properties>
 </tile>
 <tile id="96">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="tree"/>
  </properties>
 </tile>
 <tile id="97">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="pine"/>
  </properties>
 </tile>
 <tile id="98">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="bush"/>
  </properties>
 </tile>
 <tile id="99">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="flowers_red"/>
  </properties>
 </tile>
 <tile id="100">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="flowers_yellow"/>
  </properties>
 </tile>
 <tile id="101">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="mushrooms"/>
  </properties>
 </tile>
 <tile id="102">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="stones"/>
  </properties>
 </tile>
 <tile id="103">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="stump"/>
  </properties>
 </tile>
 <tile id="104">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="fence"/>
  </properties>
 </tile>
 <tile id="105">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="pond"/>
  </properties>
 </tile>
 <tile id="106">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="signpost"/>
  </properties>
 </tile>
 <tile id="107">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="burrow"/>
  </properties>
 </tile>
 <tile id="108">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="carrot_bed"/>
  </properties>
 </tile>
 <tile id="109">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="haystack"/>
  </properties>
 </tile>
 <tile id="110">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="snowman"/>
  </properties>
 </tile>
 <tile id="111">
  <properties>
   <property name="kind" value="decor"/>
   <property name="name" value="cactus"/>
  </properties>
 </tile>
 <tile id="112">
  <properties>
   <property name="kind" value="marker"/>
   <property name="name" value="move"/>
  </properties>
 </tile>
 <tile id="113">
  <properties>
   <property name="kind" value="marker"/>
   <property name="name" value="sprite"/>
  </properties>
 </tile>
 <tile id="114">
  <properties>
   <property name="kind" value="marker"/>
   <property name="name" value="turret"/>
  </properties>
 </tile>
</tileset>
